// node demo.mjs PAGE_FOLDER OUTPUT_FOLDER CUT_DEMO
//
// The page replays demos in headless Chromium: the committed demo by its
// name in the address (?demo=death-and-restart), to its end, and a demo file
// chosen on the page (CUT_DEMO, a demo cut short), which the page reloads
// itself to replay. For each, what the game printed goes to OUTPUT_FOLDER
// (demo-NAME.log, the game's lines only) and the canvas as the demo's last
// frame left it (demo-NAME.png), for the step to compare with the desktop's.
import {mkdirSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {consoleLines, launch, openPage, serve} from './browser.mjs';

const [pageFolder, outputFolder, cutDemo] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

async function waitForLine(page, prefix, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const line = (await consoleLines(page)).find((line) => line.text.startsWith(prefix));
        if (line) {
            return line.text;
        }
        if (Date.now() > deadline) {
            throw new Error(`no line "${prefix}" within ${seconds} s`);
        }
        await sleep(100);
    }
}

// The game's lines and the canvas once the demo has ended.
async function keep(page, name) {
    await waitForLine(page, 'demo ended after ', 90);
    // The page dims the canvas when the game ends, by its style alone: the
    // canvas's own pixels are the last frame's.
    const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    writeFileSync(join(outputFolder, `demo-${name}.png`), Buffer.from(url.split(',')[1], 'base64'));
    const lines = (await consoleLines(page)).map((line) => `${line.kind} ${line.text}`);
    writeFileSync(join(outputFolder, `demo-${name}.log`), lines.join('\n') + '\n');
    console.log(`demo: the page replayed ${name}: ${lines.filter((line) => line.includes('demo ended'))[0]}`);
}

const server = await serve(pageFolder);
const {browser, close} = await launch();
let status = 0;
try {
    // With ?log the page shows what the game printed, as a developer wants.
    const {page, foreign} = await openPage(browser, server.origin, 'index.html?demo=death-and-restart&log');
    await keep(page, 'death-and-restart');
    const panel = await page.$eval('#log', (log) => ({shown: log.offsetParent !== null, text: log.textContent}));
    if (!panel.shown || !panel.text.startsWith('Welcome to Korvel') || !panel.text.includes('demo ended after ')) {
        throw new Error(`with ?log the page's log panel does not show the game's lines: "${panel.text.slice(0, 80)}"`);
    }
    if (foreign.length > 0) {
        throw new Error(`the page asked for ${foreign.join(', ')}`);
    }
    // A file chosen on the page: it loads itself again and replays it.
    const chosen = await openPage(browser, server.origin, 'index.html');
    await waitForLine(chosen.page, 'Welcome to Korvel', 30);
    const reloaded = chosen.page.waitForNavigation({waitUntil: 'load'});
    await (await chosen.page.$('#demo-file')).uploadFile(cutDemo);
    await reloaded;
    await keep(chosen.page, 'chosen');
} catch (error) {
    console.log(`demo: FAIL: ${error.message}`);
    status = 1;
} finally {
    await close();
    await server.close();
}
process.exit(status);
