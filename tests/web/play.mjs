// node play.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// Plays the game's page in headless Chromium as a player would, through the
// DevTools protocol: the welcome line, the credits passing to the menu by
// themselves at the game's pace, space to start, a click to shoot, the mouse
// to turn, standing still until the zombies win, space for a new game with
// score 0 and health 100, escape to leave; the game's score is in the page's
// local storage and, after a reload, on the menu. Then once more with a texture
// spoilt, to see the fatal message on the page, and once more on a server of
// its own: the app's manifest read as the browser reads it, then the server
// stopped and the page reloaded, to play offline. Screenshots of the canvas and
// of the page go to OUTPUT_FOLDER; each check prints one line, a failed one
// ends the run with status 1.
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {check, consoleLines, linesWith, openPage, pressKey, runPageTest, serve, sleep, waitForLine} from './browser.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

const welcome = 'Welcome to Korvel: Hulvane Mini Game. Prepare to die!';
const creditsToMenu = 'switched from Credits Controller to Main Menu Controller';
const menuToGame = 'switched from Main Menu State to In Game Controller';
const gameToGameOver = 'switched from In Game Controller to Game Over Controller';
const gameOverToGame = 'switched from Game Controller to In Game Controller';
const gameStarted = 'before start - exit';
// The 3D view below the horizon and the HUD lines, as canvas rectangles.
const floorView = {x: 0, y: 300, width: 800, height: 300};
const scoreLine = {x: 0, y: 0, width: 230, height: 36};
const hud = {x: 0, y: 0, width: 230, height: 80};
// Where the best scores are drawn over the menu and game-over pictures, and
// the game-over screen's line of the game's own score above them; the
// pictures' own pixels there are never pure white.
const scoreBand = {x: 40, y: 270, width: 720, height: 112};
const ownScoreLine = {x: 0, y: 240, width: 800, height: 30};
const scoreTable = /^hulvane scores 1\n(0|[1-9][0-9]*) \d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z\n$/;

async function waitUntil(condition, seconds, message) {
    const deadline = Date.now() + seconds * 1000;
    while (!(await condition())) {
        check(Date.now() < deadline, message);
        await sleep(50);
    }
}

// Whether the last state the game switched to is the game itself. (One death
// may print its switch to the game-over screen more than once.)
async function isPlaying(page) {
    const switches = await linesWith(page, 'state switched');
    return switches.length > 0 && switches[switches.length - 1].text.endsWith('to In Game Controller');
}

// The canvas's pixels, kept in the page under a name.
function keepCanvas(page, name) {
    return page.evaluate((name) => {
        const canvas = document.getElementById('canvas');
        window.__shots = window.__shots || {};
        window.__shots[name] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.slice();
    }, name);
}

// Keeps the canvas under a name a moment after the page next prints a line
// with the given words, from within the page: a fresh game's first frames,
// before a zombie close by can strike, whatever the driver's own delays.
function keepCanvasAfterLine(page, words, name) {
    return page.evaluate(
        (words, name) => {
            window.__hulvaneOnLine = (line) => {
                if (line.text.includes(words)) {
                    window.__hulvaneOnLine = null;
                    setTimeout(() => {
                        const canvas = document.getElementById('canvas');
                        window.__shots = window.__shots || {};
                        window.__shots[name] = canvas.getContext('2d').getImageData(0, 0, 800, 600).data.slice();
                    }, 100);
                }
            };
        },
        words,
        name,
    );
}

function waitForKept(page, name) {
    return page.waitForFunction((name) => window.__shots && window.__shots[name], {timeout: 10000}, name);
}

// How many pixels of the rectangle differ between two kept canvases.
function changedPixels(page, first, second, rect) {
    return page.evaluate(
        (first, second, rect) => {
            const a = window.__shots[first];
            const b = window.__shots[second];
            let changed = 0;
            for (let y = rect.y; y < rect.y + rect.height; ++y) {
                for (let x = rect.x; x < rect.x + rect.width; ++x) {
                    const i = (y * 800 + x) * 4;
                    changed += a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] ? 1 : 0;
                }
            }
            return changed;
        },
        first,
        second,
        rect,
    );
}

// How many pixels of the rectangle the canvas shows in pure white.
function whitePixels(page, rect) {
    return page.evaluate((rect) => {
        const data = document.getElementById('canvas').getContext('2d').getImageData(rect.x, rect.y, rect.width,
                                                                                      rect.height).data;
        let white = 0;
        for (let i = 0; i < data.length; i += 4) {
            white += data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255 ? 1 : 0;
        }
        return white;
    }, rect);
}

// The page's stored score tables, by key.
function storedScores(page) {
    return page.evaluate(() => {
        const tables = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.endsWith('/hulvane/scores')) tables[key] = localStorage.getItem(key);
        }
        return tables;
    });
}

// A kept canvas as a PNG file in the output folder.
async function saveKept(page, kept, name) {
    const url = await page.evaluate((kept) => {
        const canvas = document.createElement('canvas');
        canvas.width = 800;
        canvas.height = 600;
        canvas.getContext('2d').putImageData(new ImageData(window.__shots[kept], 800, 600), 0, 0);
        return canvas.toDataURL('image/png');
    }, kept);
    writeFileSync(join(outputFolder, `${name}.png`), Buffer.from(url.split(',')[1], 'base64'));
}

async function shot(page, name) {
    await (await page.$('canvas')).screenshot({path: join(outputFolder, `${name}.png`)});
}

// What the page printed, with the page's clock, into the output folder.
async function saveLog(page, name) {
    const lines = await consoleLines(page);
    const text = lines.map((line) => `${line.time.toFixed(0).padStart(7)} ${line.kind} ${line.text}`).join('\n');
    writeFileSync(join(outputFolder, name), text + '\n');
}

async function play(browser, origin) {
    const {page, foreign, pageErrors} = await openPage(browser, origin, 'index.html');
    try {
        await playOn(page, foreign, pageErrors);
    } finally {
        await saveLog(page, 'game.log');
    }
    await reloadKeepsScores(page);
    await page.close();
}

// The score of the game played is still there after a reload, and the menu
// shows it.
async function reloadKeepsScores(page) {
    const before = await storedScores(page);
    await page.reload({waitUntil: 'load'});
    await waitForLine(page, creditsToMenu, 30);
    await sleep(300);
    await shot(page, '8a-menu-after-reload');
    const after = await storedScores(page);
    check(JSON.stringify(after) === JSON.stringify(before), `the reload changed the stored scores: ${JSON.stringify(after)}`);
    const white = await whitePixels(page, scoreBand);
    if (Object.keys(before).length === 0) {
        check(white === 0, `the menu after the reload shows a table no game entered (${white} white pixels)`);
        console.log('web: after a reload the page still holds no score table and the menu shows none');
        return;
    }
    check(white > 300, `the menu after the reload shows no score table (${white} white pixels)`);
    console.log(`web: after a reload the page still holds the score table and the menu shows it (${white} white pixels)`);
}

async function playOn(page, foreign, pageErrors) {
    const canvas = await (await page.$('canvas')).boundingBox();
    const centre = {x: canvas.x + 400, y: canvas.y + 300};

    const first = await waitForLine(page, welcome, 30);
    check((await consoleLines(page))[0].text === welcome, 'the welcome line is not the first line');
    console.log(`web: the welcome line came ${first.time.toFixed(0)} ms after the page was asked for`);
    // The status line tells what escape does: it lets the mouse go first.
    const statusLine = await page.$eval('#status', (element) => element.textContent);
    check(statusLine.includes('escape first lets the mouse go, which pauses too, and quits once the mouse is free'),
          `the status line says "${statusLine}"`);

    // The first credits frame draws the first logo, right after loading it.
    const firstLogo = await waitForLine(page, 'Load image: /data/graphics/credits/pavroskLogo.png', 30);
    console.log(`web: first credits frame ${firstLogo.time.toFixed(0)} ms after the page was asked for`);
    const menu = await waitForLine(page, creditsToMenu, 30);
    const credits = (menu.time - firstLogo.time) / 1000;
    console.log(`web: credits took ${credits.toFixed(2)} s for two logos of 100 frames`);
    check(credits > 2.8 && credits < 6, `the credits took ${credits.toFixed(2)} s, not about 3.3 s`);
    await sleep(300);
    await shot(page, '1-menu');
    check(Object.keys(await storedScores(page)).length === 0, 'a fresh page holds scores already');
    const bareMenu = await whitePixels(page, scoreBand);
    check(bareMenu === 0, `the menu draws a score table before any game (${bareMenu} white pixels)`);

    await page.mouse.move(centre.x, centre.y);
    await keepCanvasAfterLine(page, gameStarted, 'game-start');
    await pressKey(page, 'Space');
    await waitForLine(page, menuToGame, 10);
    await waitForLine(page, gameStarted, 5);
    await waitForKept(page, 'game-start');
    await saveKept(page, 'game-start', '2-game-start');

    // The click shoots once and asks for the pointer lock.
    await page.mouse.click(centre.x, centre.y, {delay: 80});
    await waitForLine(page, 'pew pew', 5);
    await sleep(300);
    check((await linesWith(page, 'pew pew')).length === 1, 'one click fired more than once');
    const locked = await page.evaluate(() => document.pointerLockElement === document.getElementById('canvas'));
    console.log(`web: a click shot once; the pointer lock was ${locked ? 'granted' : 'refused'}`);

    // Standing still the view stays nearly put (zombies walk in it); 200
    // pixels of motion turn it by 50 degrees. The score line stays. Zombies
    // that start close may end a game within seconds: a try that a game over
    // cut short does not count, and a new game is started for the next.
    let turned = false;
    for (let attempt = 1; attempt <= 5 && !turned; ++attempt) {
        if (!(await isPlaying(page))) {
            await pressKey(page, 'Space');
            await waitUntil(() => isPlaying(page), 10, 'space did not start a new game');
            await sleep(100);
        }
        const transitions = (await linesWith(page, 'state switched')).length;
        await keepCanvas(page, 'before');
        await sleep(200);
        await keepCanvas(page, 'still');
        const direction = attempt % 2 === 0 ? 1 : -1;
        for (let step = 1; step <= 10; ++step) {
            await page.mouse.move(centre.x + direction * 20 * step, centre.y);
            await sleep(20);
        }
        await sleep(300);
        await keepCanvas(page, 'turned');
        await page.mouse.move(centre.x, centre.y);
        if ((await linesWith(page, 'state switched')).length !== transitions) {
            console.log('web: the game ended during the turn; once more');
            continue;
        }
        await saveKept(page, 'still', `3-still-${attempt}`);
        await saveKept(page, 'turned', `4-turned-${attempt}`);
        const still = await changedPixels(page, 'before', 'still', floorView);
        const moved = await changedPixels(page, 'still', 'turned', floorView);
        const score = await changedPixels(page, 'still', 'turned', scoreLine);
        console.log(`web: floor pixels changed: ${still} standing still, ${moved} after the turn; score line: ${score}`);
        check(score < 20, 'the score line changed while turning');
        turned = moved > 20000 && moved > still * 2;
    }
    check(turned, 'the mouse did not turn the view');

    await waitUntil(async () => !(await isPlaying(page)), 90, 'the player was not killed');
    await sleep(500);
    await shot(page, '5-game-over');
    console.log('web: standing still, the player was killed and the game-over screen came');
    // The game's own score shows whether or not it made the table; a game
    // that scored nothing never enters it.
    const ownScore = await whitePixels(page, ownScoreLine);
    check(ownScore > 100, `the game-over screen shows no line of the game's score (${ownScore} white pixels)`);
    const kills = (await linesWith(page, 'zombie killed')).length;
    const tables = Object.values(await storedScores(page));
    const marked = await whitePixels(page, scoreBand);
    if (kills === 0) {
        check(tables.length === 0, `a game that scored nothing entered the table: ${JSON.stringify(tables)}`);
        check(marked === 0, `the game-over screen shows a table without a game in it (${marked} white pixels)`);
        console.log('web: the game scored nothing: its score line shows, and no table');
    } else {
        check(tables.length === 1 && scoreTable.test(tables[0]), `the page's score table is not the one game: ${JSON.stringify(tables)}`);
        check(marked > 100, `the game-over screen shows no score table (${marked} white pixels)`);
        console.log(`web: the game's score is in the page's local storage and on the game-over screen: ${tables[0].split('\n')[1]}`);
    }
    // No press counts in the game-over screen's first second.
    await sleep(800);

    const starts = (await linesWith(page, gameStarted)).length;
    await keepCanvasAfterLine(page, gameStarted, 'new-game');
    await pressKey(page, 'Space');
    await waitForLine(page, gameOverToGame, 10);
    await waitForLine(page, gameStarted, 5, starts + 1);
    await waitForKept(page, 'new-game');
    await saveKept(page, 'new-game', '6-new-game');
    const hudChange = await changedPixels(page, 'game-start', 'new-game', hud);
    check(hudChange < 50, `the new game's score and health lines differ from a fresh game's (${hudChange} pixels)`);
    console.log(`web: the new game shows score 0 and health 100 as the first did (${hudChange} pixels differ)`);
    await page.screenshot({path: join(outputFolder, '7-page-in-game.png')});

    await pressKey(page, 'Escape');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Bye-Bye!', {timeout: 5000});
    const lines = await consoleLines(page);
    check(lines[lines.length - 1].text === 'Bye-Bye!', 'the last line is not Bye-Bye!');
    // What the game prints is for the console, not for the player's eyes.
    const panel = await page.$eval('#log', (log) => ({shown: log.offsetParent !== null, text: log.textContent}));
    check(!panel.shown && panel.text === '', `the page shows what the game printed: "${panel.text.slice(0, 80)}"`);
    await keepCanvas(page, 'ended');
    await sleep(500);
    await keepCanvas(page, 'later');
    check((await changedPixels(page, 'ended', 'later', {x: 0, y: 0, width: 800, height: 600})) === 0,
          'the canvas still changes after escape');
    check((await consoleLines(page)).length === lines.length, 'the game printed after escape');
    await page.screenshot({path: join(outputFolder, '8-page-bye.png')});
    console.log('web: escape printed Bye-Bye!, the page shows it and the game stopped');

    check(lines.every((line) => line.kind === 'log'), `the game wrote to standard error: ${lines.find((l) => l.kind !== 'log')?.text}`);
    check(pageErrors.length === 0, `errors on the page: ${pageErrors.join('; ')}`);
    check(foreign.length === 0, `the page asked for addresses not its own: ${foreign.join(' ')}`);
}

// The packaged files, as the generated loader lists them: as JSON, or, from
// newer compilers, as an object literal whose keys are not quoted.
function packagedFiles() {
    const loader = readFileSync(join(pageFolder, 'hulvane.js'), 'utf8');
    const list = loader.match(/loadPackage\(\{"?files"?:\[(.*?)\]/);
    check(list, 'no package list in hulvane.js');
    const entry = /\{"?filename"?:"([^"]*)","?start"?:(\d+),"?end"?:(\d+)/g;
    const files = [...list[1].matchAll(entry)].map((m) => ({filename: m[1], start: Number(m[2]), end: Number(m[3])}));
    check(files.length > 0, 'an empty package list in hulvane.js');
    return files;
}

async function fatal(browser, origin) {
    const texture = '/data/graphics/textures/maps/greenhill/grass.png';
    const file = packagedFiles().find((entry) => entry.filename === texture);
    check(file, `${texture} is not packaged`);
    const spoilt = Buffer.from(readFileSync(join(pageFolder, 'hulvane.data')));
    spoilt.fill(0, file.start, file.end);
    const {page} = await openPage(browser, origin, 'index.html', {
        bypassServiceWorker: true,
        onRequest: (request) => {
            if (new URL(request.url()).pathname === '/hulvane.data') {
                request.respond({status: 200, contentType: 'application/octet-stream', body: spoilt});
            } else {
                request.continue();
            }
        },
    });
    await waitForLine(page, creditsToMenu, 30);
    await pressKey(page, 'Space');
    const message = 'cannot load image: data/graphics/textures/maps/greenhill/grass.png';
    await waitForLine(page, message, 10);
    await page.waitForFunction(() => document.getElementById('status').className === 'fatal', {timeout: 5000});
    const status = await page.$eval('#status', (element) => element.textContent);
    check(status.includes(message), `the page shows "${status}", not the fatal message`);
    await page.screenshot({path: join(outputFolder, '9-page-fatal.png')});
    console.log(`web: a spoilt texture stopped the game with its message on the page: "${status}"`);
    await page.close();
}

// Width and height of a PNG file, from its header.
function pngSize(bytes) {
    const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    check(bytes.length > 24 && bytes.subarray(0, 8).equals(signature), 'an icon is not a PNG file');
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// The page's web app manifest as the browser reads it: every member an
// installed app needs, each icon served at the size it claims, and nothing
// the browser holds against installing it.
async function manifest(page, origin) {
    const cdp = await page.createCDPSession();
    const read = await cdp.send('Page.getAppManifest');
    check(read.url === `${origin}/manifest.webmanifest`, `the page links no manifest (${read.url})`);
    check(read.errors.length === 0, `the manifest has errors: ${JSON.stringify(read.errors)}`);
    const app = JSON.parse(read.data);
    for (const member of ['name', 'short_name', 'start_url', 'display', 'background_color', 'theme_color']) {
        check(typeof app[member] === 'string' && app[member] !== '', `the manifest has no ${member}`);
    }
    check(app.display === 'standalone', `the manifest's display is ${app.display}`);
    const sizes = [];
    for (const icon of app.icons || []) {
        const response = await fetch(new URL(icon.src, read.url));
        check(response.ok, `the icon ${icon.src} is not served`);
        const size = pngSize(Buffer.from(await response.arrayBuffer()));
        check(size === icon.sizes, `the icon ${icon.src} is ${size}, not ${icon.sizes}`);
        sizes.push(size);
    }
    check(sizes.includes('192x192') && sizes.includes('512x512'), `the icons are ${sizes.join(', ')}`);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    console.log(`web: the manifest is served and complete (icons ${sizes.join(', ')}); the page can be installed`);
}

// Waits until the page's only cache is the one named.
async function waitForOnlyCache(page, name) {
    const deadline = Date.now() + 30000;
    let names = [];
    while (!(names.length === 1 && names[0] === name)) {
        check(Date.now() < deadline, `the page's caches are ${names.join(', ')}, not ${name} alone`);
        await sleep(100);
        names = await page.evaluate(() => caches.keys());
    }
}

// Once loaded the game plays with the server gone: the first visit's service
// worker holds the page's files, a new build's worker replaces its cache,
// and a reload after the server stopped plays through the credits to the
// menu again. The page is served from a copy, so that a new build can be
// made by changing the copy's worker.
async function offline(browser) {
    const copy = mkdtempSync(join(tmpdir(), 'hulvane-page-'));
    try {
        cpSync(pageFolder, copy, {recursive: true});
        await offlineFrom(browser, copy);
    } finally {
        rmSync(copy, {recursive: true, force: true});
    }
}

async function offlineFrom(browser, copy) {
    const server = await serve(copy);
    const {page, pageErrors} = await openPage(browser, server.origin, 'index.html');
    await waitForLine(page, creditsToMenu, 30);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    await manifest(page, server.origin);

    const worker = join(copy, 'service-worker.js');
    const built = readFileSync(worker, 'utf8');
    const cacheName = built.match(/var cacheName = '([^']+)'/);
    check(cacheName, 'the service worker names no cache');
    await waitForOnlyCache(page, cacheName[1]);
    writeFileSync(worker, built.replace(cacheName[1], `${cacheName[1]}-next`));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await waitForOnlyCache(page, `${cacheName[1]}-next`);
    console.log(`web: a new build's service worker replaced the cache ${cacheName[1]} with its own`);

    await server.close();
    check(!(await fetch(`${server.origin}/index.html`).then(() => true, () => false)), 'the server still answers');
    await page.reload({waitUntil: 'load'});
    const firstLogo = await waitForLine(page, 'Load image: /data/graphics/credits/pavroskLogo.png', 30);
    await waitForLine(page, creditsToMenu, 30);
    const lines = await consoleLines(page);
    check(lines[0].text === welcome, 'offline, the welcome line is not the first line');
    check(lines.every((line) => line.kind === 'log'), `offline: ${lines.find((line) => line.kind !== 'log')?.text}`);
    check(pageErrors.length === 0, `errors on the page offline: ${pageErrors.join('; ')}`);
    await shot(page, '10-offline-menu');
    // The committed demos are among the files kept: offline, one replays.
    await page.goto(`${server.origin}/index.html?demo=death-and-restart`, {waitUntil: 'load'});
    await waitForLine(page, creditsToMenu, 30);
    const demoStatus = await page.$eval('#status', (element) => element.textContent);
    check(!demoStatus.includes('cannot be replayed'), `offline, the demo did not replay: "${demoStatus}"`);
    const demoLines = await consoleLines(page);
    check(demoLines.every((line) => line.kind === 'log'), `offline demo: ${demoLines.find((line) => line.kind !== 'log')?.text}`);
    console.log('web: offline, the committed demo replays from the kept files');
    console.log(
        `web: with the server stopped a reload played to the menu again ` +
            `(first credits frame ${firstLogo.time.toFixed(0)} ms after the page was asked for)`,
    );
    await page.close();
}

await runPageTest('web', pageFolder, async (browser, origin) => {
    await play(browser, origin);
    await fatal(browser, origin);
    await offline(browser);
});
