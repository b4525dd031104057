// Serves a folder of the web build on the loopback interface and opens its
// pages in the system's Chromium, headless, through the DevTools protocol.
import {spawnSync} from 'node:child_process';
import {createReadStream, mkdtempSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.ttf': 'font/ttf',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// A static file server on 127.0.0.1 and a free port; resolves to its origin
// and a close function.
export function serve(folder) {
    const server = createServer((request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
        let size = -1;
        try {
            size = statSync(file).isFile() ? statSync(file).size : -1;
        } catch {}
        if (!file.startsWith(folder) || size < 0) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
            'Content-Length': size,
        });
        createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                origin: `http://127.0.0.1:${server.address().port}`,
                close: () => new Promise((done) => server.close(done)),
            });
        });
    });
}

function chromiumPath() {
    for (const name of ['chromium', 'chromium-browser']) {
        const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
        if (found) {
            return found;
        }
    }
    throw new Error('no chromium on PATH');
}

// The installed Chromium, headless, with a fresh profile and nothing that
// talks to the network on its own.
export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), 'hulvane-chromium-'));
    const args = [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--mute-audio',
        `--user-data-dir=${profile}`,
        '--window-size=1000,1100',
    ];
    // The sandbox needs user namespaces, which root does not get.
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        ignoreDefaultArgs: true,
        args,
        pipe: true,
        defaultViewport: {width: 1000, height: 1100},
        protocolTimeout: 120000,
    });
    return {
        browser,
        close: async () => {
            await browser.close();
            rmSync(profile, {recursive: true, force: true});
        },
    };
}

// Opens a page of the served folder and records, with the page's own clock
// (milliseconds since the navigation began), every line the page writes to
// the console, every address the page asks for that is not its own, and the
// message of every error thrown in the page and not caught (from before the
// navigation, so that none thrown while it loads is missed).
// beforeLoad, if given, runs in the page before any of the page's scripts;
// with bypassServiceWorker every request goes to the server, as the
// interception sees only those.
export async function openPage(browser, origin, path, {onRequest, beforeLoad, bypassServiceWorker} = {}) {
    const page = await browser.newPage();
    if (bypassServiceWorker) {
        await page.setBypassServiceWorker(true);
    }
    const foreign = [];
    const pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(origin + '/') && !url.startsWith('data:')) {
            foreign.push(url);
            request.abort();
        } else if (onRequest) {
            onRequest(request);
        } else {
            request.continue();
        }
    });
    await page.evaluateOnNewDocument(() => {
        window.__hulvaneConsole = [];
        for (const kind of ['log', 'error', 'warn']) {
            const original = console[kind].bind(console);
            console[kind] = (...values) => {
                const line = {kind, time: performance.now(), text: values.join(' ')};
                window.__hulvaneConsole.push(line);
                if (window.__hulvaneOnLine) {
                    window.__hulvaneOnLine(line);
                }
                original(...values);
            };
        }
    });
    if (beforeLoad) {
        await page.evaluateOnNewDocument(beforeLoad);
    }
    await page.goto(`${origin}/${path}`, {waitUntil: 'load'});
    return {page, foreign, pageErrors};
}

// The console lines recorded so far.
export function consoleLines(page) {
    return page.evaluate(() => window.__hulvaneConsole.slice());
}

// The console lines so far whose text contains the given words.
export async function linesWith(page, words) {
    return (await consoleLines(page)).filter((line) => line.text.includes(words));
}

// A check of a browser test that failed: its message is the whole report.
export class CheckFailed extends Error {}

export function check(condition, message) {
    if (!condition) {
        throw new CheckFailed(message);
    }
}

export const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// Waits for the count-th console line containing the words; resolves to it.
export async function waitForLine(page, words, seconds, count = 1) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const lines = await linesWith(page, words);
        if (lines.length >= count) {
            return lines[count - 1];
        }
        check(Date.now() < deadline, `no line "${words}" (${count}) within ${seconds} s`);
        await sleep(50);
    }
}

// A key held long enough for the game to see it pressed in one poll and
// released in a later one, as a person presses it.
export async function pressKey(page, key) {
    await page.keyboard.down(key);
    await sleep(120);
    await page.keyboard.up(key);
}

// Arms a watch, in the page, for the first frame whose canvas differs in
// the region from what it holds now, and resolves to the time from the
// moment the page's window.__inputTime gives (set by whoever stands for the
// input, from the input event's own timestamp) to that frame's, in
// milliseconds. Call it, then give the input, then await the result.
export async function watchForFrame(page, [x, y, width, height]) {
    await page.evaluate((x, y, width, height) => {
        const context = document.getElementById('canvas').getContext('2d');
        const digest = () => {
            const data = context.getImageData(x, y, width, height).data;
            let hash = 0;
            for (let i = 0; i < data.length; i += 4) {
                hash = (hash * 31 + data[i] * 65536 + data[i + 1] * 256 + data[i + 2]) | 0;
            }
            return hash;
        };
        const before = digest();
        window.__inputTime = null;
        window.__frameShown = new Promise((done) => {
            const look = (time) => {
                if (window.__inputTime !== null && digest() !== before) {
                    done(time - window.__inputTime);
                } else {
                    requestAnimationFrame(look);
                }
            };
            requestAnimationFrame(look);
        });
    }, x, y, width, height);
    return () => page.evaluate(() => window.__frameShown);
}

// The page's display period, from two frames in a row.
export function displayPeriod(page) {
    return page.evaluate(() => new Promise((done) => {
        requestAnimationFrame((first) => requestAnimationFrame((second) => done(second - first)));
    }));
}

// Checks that the median of the times from input to frame is within a frame
// period of the game's, for it to look at its input, and the display's own
// (and 2 ms for the page's reading of the canvas); prints them.
export function checkLatencies(name, latencies, period) {
    const sorted = latencies.slice().sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    console.log(`${name}: input to the frame that shows it: ${sorted.map((ms) => ms.toFixed(1)).join(', ')} ms ` +
                `(display period ${period.toFixed(1)} ms)`);
    check(median <= 1000 / 60 + Math.max(period, 1000 / 60) + 2,
          `${name}: the median input took ${median.toFixed(1)} ms to show, more than a frame period and the display's`);
}

// Runs a browser test against the page folder, served, in a Chromium of its
// own: test(browser, origin). A failed check prints its message under the
// test's name, anything else thrown its stack; the process ends with status
// 1 then, 0 otherwise.
export async function runPageTest(name, pageFolder, test) {
    const server = await serve(pageFolder);
    const chromium = await launch();
    let status = 0;
    try {
        await test(chromium.browser, server.origin);
    } catch (error) {
        console.log(`${name}: ${error instanceof CheckFailed ? error.message : error.stack}`);
        status = 1;
    } finally {
        await chromium.close();
        await server.close();
    }
    process.exit(status);
}
