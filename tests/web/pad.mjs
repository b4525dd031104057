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
// the pause it is found and start resumes; the game ends and the south
// button plays again. Screenshots go to OUTPUT_FOLDER, with the run's link
// and the frame it ended on (pad-run.link, pad-last.png) for the step to
// draw the same run on the desktop; each check prints one line, a failed
// one ends the run with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {
    check,
    checkLatencies,
    displayPeriod,
    linesWith,
    openPage,
    runPageTest,
    sleep,
    waitForLine,
    watchForFrame,
} from './browser.mjs';
import {
    canvasDigest,
    expectMotion,
    expectPaused,
    expectResumed,
    keepRunsLastFrame,
    saveRunsLastFrame,
} from './view.mjs';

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

async function playOnAPad(page) {
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    check((await linesWith(page, 'gamepad found')).length === 0, 'a pad was found before one was connected');
    await pad(page, 'connect');
    await waitForLine(page, 'gamepad found', 5);
    console.log('web-pad: a pad connected after the page loaded was found in the menu');
    await keepRunsLastFrame(page);

    await press(page, 0);
    await waitForLine(page, 'before start - exit', 10);
    await sleep(300);
    check((await linesWith(page, 'pew pew')).length === 0, 'the press that started the game also shot');
    console.log('web-pad: the south button started the game');

    await expectMotion(page, 'web-pad', 'left stick', async () => {
        await pad(page, 'axis', 1, -1);
        await sleep(500);
        await pad(page, 'axis', 1, 0);
        await sleep(100);
    });
    await expectMotion(page, 'web-pad', 'right stick', async () => {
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
    await expectResumed(page, byStart, 'start did not resume the game');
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
    await expectResumed(page, paused, 'start did not resume the game after the pad came back');
    check((await linesWith(page, 'switched from In Game Controller to Game Over Controller')).length === 0,
          'the game ended meanwhile');
    console.log('web-pad: connected again during the pause, the pad was found and start resumed the game');

    // The zombies end the game of a player who stands still; the south
    // button plays again, once the game-over screen's first second is over.
    await waitForLine(page, 'switched from In Game Controller to Game Over Controller', 120);
    await sleep(1200);
    await saveRunsLastFrame(page, outputFolder, 'pad');
    await press(page, 0);
    await waitForLine(page, 'before start - exit', 10, 2);
    console.log('web-pad: the game ended and the south button played again');
}

await runPageTest('web-pad', pageFolder, async (browser, origin) => {
    const {page, pageErrors} = await openPage(browser, origin, 'index.html', {beforeLoad: standInGamepads});
    await playOnAPad(page);
    check(pageErrors.length === 0, `the page threw: ${pageErrors.join('; ')}`);
    await page.close();
});
