// node pad.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// The page played on a gamepad connected after it loaded. Headless Chromium
// has no gamepad, so a script run before the page's own stands in for the
// browser's: navigator.getGamepads gives the page's slots as a browser does
// (a slot for each pad, empty once it went), each pad in the standard layout
// with a timestamp that moves on with every change, and the connection
// events fire; the page's SDL reads it as it reads a real pad. The pad is
// found in the menu, its south button starts the game, the left stick
// walks, the right stick turns, the right trigger shoots, start pauses and
// resumes; disconnected in play the game pauses, and connected again during
// the pause it is found and start resumes. Screenshots go to OUTPUT_FOLDER;
// each check prints one line, a failed one ends the run with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {
    check,
    CheckFailed,
    checkLatencies,
    consoleLines,
    displayPeriod,
    launch,
    openPage,
    serve,
    sleep,
    waitForLine,
    watchForFrame,
} from './browser.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

// Runs in the page before its scripts: the browser's gamepads, with one pad
// that the test connects, moves and disconnects through window.__pad.
function standInGamepads() {
    const slots = [null, null, null, null];
    let pad = null;
    let lastStamp = 0;
    const touch = () => {
        // A browser's timestamp moves on with every new state of the pad.
        lastStamp = Math.max(performance.now(), lastStamp + 0.01);
        pad.timestamp = lastStamp;
    };
    const announce = (type) => {
        const event = new Event(type);
        event.gamepad = pad;
        window.dispatchEvent(event);
    };
    window.__pad = {
        connect() {
            pad = {
                id: 'Stand-in gamepad (STANDARD GAMEPAD)',
                index: 0,
                connected: true,
                mapping: 'standard',
                timestamp: 0,
                axes: [0, 0, 0, 0],
                buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
            };
            touch();
            slots[0] = pad;
            announce('gamepadconnected');
        },
        disconnect() {
            pad.connected = false;
            slots[0] = null;
            announce('gamepaddisconnected');
        },
        axis(index, value) {
            pad.axes[index] = value;
            touch();
        },
        button(index, pressed) {
            pad.buttons[index] = {pressed, touched: pressed, value: pressed ? 1 : 0};
            touch();
            // For the test's timing: when the pad's new state came.
            window.__inputTime = pad.timestamp;
        },
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
        configurable: true,
        value() {
            return slots.slice();
        },
    });
}

const pad = (page, method, ...values) => page.evaluate((m, v) => window.__pad[m](...v), method, values);

async function press(page, button) {
    await pad(page, 'button', button, true);
    await sleep(120);
    await pad(page, 'button', button, false);
    await sleep(60);
}

// The floor's pixels (the lower half of the 3D view), taken in the page.
function floor(page) {
    return page.evaluate(() =>
        Array.from(document.getElementById('canvas').getContext('2d').getImageData(0, 300, 800, 300).data));
}

function changed(before, after) {
    let count = 0;
    for (let i = 0; i < before.length; i += 4) {
        if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
            count += 1;
        }
    }
    return count;
}

// The floor's pixels changed standing still and over the action; the action
// must change many more. Zombies walking make the first count, so it is
// tried three times for a moment of calm.
async function expectMotion(page, name, action) {
    for (let attempt = 1; attempt <= 3; ++attempt) {
        const first = await floor(page);
        await sleep(300);
        const second = await floor(page);
        await action();
        const third = await floor(page);
        const still = changed(first, second);
        const moved = changed(second, third);
        console.log(`web-pad: ${name}: floor pixels changed: ${still} standing still, ${moved} after`);
        if (moved > 20000 && moved > 2 * still) {
            return;
        }
    }
    throw new CheckFailed(`the ${name} did not move the view`);
}

function canvasDigest(page) {
    return page.evaluate(() => {
        const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
        let hash = 0;
        for (let i = 0; i < data.length; i += 1) {
            hash = (hash * 31 + data[i]) | 0;
        }
        return hash;
    });
}

async function count(page, words) {
    return (await consoleLines(page)).filter((line) => line.text.includes(words)).length;
}

async function expectPaused(page, what) {
    await sleep(300);
    const paused = await canvasDigest(page);
    await sleep(700);
    check((await canvasDigest(page)) === paused, `${what} did not pause the game`);
    return paused;
}

async function playOnAPad(page) {
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    check((await count(page, 'gamepad found')) === 0, 'a pad was found before one was connected');
    await pad(page, 'connect');
    await waitForLine(page, 'gamepad found', 5);
    console.log('web-pad: a pad connected after the page loaded was found in the menu');

    await press(page, 0);
    await waitForLine(page, 'before start - exit', 10);
    await sleep(300);
    check((await count(page, 'pew pew')) === 0, 'the press that started the game also shot');
    console.log('web-pad: the south button started the game');

    await expectMotion(page, 'left stick', async () => {
        await pad(page, 'axis', 1, -1);
        await sleep(500);
        await pad(page, 'axis', 1, 0);
        await sleep(100);
    });
    await expectMotion(page, 'right stick', async () => {
        await pad(page, 'axis', 2, 1);
        await sleep(300);
        await pad(page, 'axis', 2, 0);
        await sleep(100);
    });
    await (await page.$('canvas')).screenshot({path: join(outputFolder, 'pad-1-play.png')});
    console.log('web-pad: the left stick walked and the right stick turned the view');

    await press(page, 7);
    await waitForLine(page, 'pew pew', 5);
    console.log('web-pad: the right trigger shot');

    await press(page, 9);
    const byStart = await expectPaused(page, 'start');
    await press(page, 9);
    await sleep(300);
    check((await canvasDigest(page)) !== byStart, 'start did not resume the game');
    console.log('web-pad: start paused and resumed the game');

    // From the button to the frame that shows it: start resumes a pause,
    // and the next frame of play draws over the pause's line.
    const latencies = [];
    for (let round = 0; round < 5; ++round) {
        await press(page, 9);
        await sleep(400);
        const shown = await watchForFrame(page, [50, 280, 700, 40]);
        await press(page, 9);
        latencies.push(await shown());
        // Play goes on for a moment only: the zombies come meanwhile.
        await sleep(100);
    }
    checkLatencies('web-pad', latencies, await displayPeriod(page));

    await pad(page, 'disconnect');
    await waitForLine(page, 'gamepad unplugged', 5);
    await expectPaused(page, 'the pad disconnected');
    await (await page.$('canvas')).screenshot({path: join(outputFolder, 'pad-2-unplugged.png')});
    console.log('web-pad: the pad disconnected in play paused the game');

    await pad(page, 'connect');
    await waitForLine(page, 'gamepad found', 5, 2);
    const paused = await canvasDigest(page);
    await press(page, 9);
    await sleep(300);
    check((await canvasDigest(page)) !== paused, 'start did not resume the game after the pad came back');
    check((await count(page, 'switched from In Game Controller to Game Over Controller')) === 0,
          'the game ended meanwhile');
    console.log('web-pad: connected again during the pause, the pad was found and start resumed the game');
}

const server = await serve(pageFolder);
const chromium = await launch();
let status = 0;
try {
    const {page, pageErrors} = await openPage(chromium.browser, server.origin, 'index.html',
                                              {beforeLoad: standInGamepads});
    await playOnAPad(page);
    check(pageErrors.length === 0, `the page threw: ${pageErrors.join('; ')}`);
    await page.close();
} catch (error) {
    console.log(`web-pad: ${error instanceof CheckFailed ? error.message : error.stack}`);
    status = 1;
} finally {
    await chromium.close();
    await server.close();
}
process.exit(status);
