// node touch.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// The page on a phone held sideways (844 by 390, touch emulated through the
// DevTools protocol, touches dispatched as the screen gives them): the
// controls show at the first touch; a tap starts a game from the menu; the
// stick in the left third walks, a drag elsewhere turns, the fire button
// shoots, the pause button pauses and resumes; the pointer is never locked;
// a key hides the controls and the next touch shows them again; the corner
// button fills the screen; the game ends and a tap plays again. The
// controls are the page's, over the canvas: the canvas's own pixels hold
// none of them. Screenshots go to OUTPUT_FOLDER, with the run's link and the
// frame it ended on (touch-run.link, touch-last.png) for the step to draw
// the same run on the desktop; each check prints one line, a failed one
// ends the run with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {
    check,
    CheckFailed,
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

let session;
let nextId = 1;

async function touch(type, points) {
    await session.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
    });
}

// A finger put down at (x, y), moved by (dx, dy) in steps over the given
// time, then lifted.
async function drag(x, y, dx, dy, milliseconds, {hold = 0} = {}) {
    const id = nextId++;
    await touch('touchStart', [[x, y, id]]);
    const steps = Math.max(1, Math.round(milliseconds / 20));
    for (let step = 1; step <= steps; ++step) {
        await touch('touchMove', [[x + (dx * step) / steps, y + (dy * step) / steps, id]]);
        await sleep(milliseconds / steps);
    }
    await sleep(hold);
    await touch('touchEnd', []);
}

async function tap(x, y) {
    const id = nextId++;
    await touch('touchStart', [[x, y, id]]);
    await sleep(80);
    await touch('touchEnd', []);
    await sleep(60);
}

const controlsShown = (page) =>
    page.evaluate(() => getComputedStyle(document.getElementById('touch')).display !== 'none');

async function centreOf(page, selector) {
    const box = await (await page.$(selector)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}

async function playByTouch(page) {
    const canvas = await (await page.$('canvas')).boundingBox();
    check(canvas.x >= 0 && canvas.y >= 0 && canvas.x + canvas.width <= 844 && canvas.y + canvas.height <= 390,
          `the canvas (${canvas.width}x${canvas.height} at ${canvas.x},${canvas.y}) does not fit the phone's screen`);
    check(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, 'the canvas lost its 4:3 shape');
    const right = [canvas.x + canvas.width * 0.6, canvas.y + canvas.height * 0.45];
    const left = [canvas.x + canvas.width * 0.15, canvas.y + canvas.height * 0.6];
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    check(!(await controlsShown(page)), 'the touch controls showed before the screen was touched');

    await keepRunsLastFrame(page);
    await tap(...right);
    await waitForLine(page, 'before start - exit', 10);
    check(await controlsShown(page), 'the touch controls did not show at the first touch');
    await sleep(300);
    check((await linesWith(page, 'pew pew')).length === 0, 'the tap that started the game also shot');
    console.log('web-touch: the first touch showed the controls and a tap started the game');

    // Forward, then back: a player who starts facing the edge of the field
    // cannot walk forward far.
    await tap(...(await centreOf(page, '#touch-fire')));
    await waitForLine(page, 'pew pew', 5);
    console.log('web-touch: the fire button shot');

    await tap(...(await centreOf(page, '#touch-pause')));
    const paused = await expectPaused(page, 'the pause button');
    await page.screenshot({path: join(outputFolder, 'touch-pause.png')});
    await tap(...(await centreOf(page, '#touch-pause')));
    await expectResumed(page, paused, 'the pause button did not resume the game');
    check(await page.evaluate(() => !document.pointerLockElement), 'a touch locked the pointer');
    console.log('web-touch: the pause button paused and resumed; the pointer was never locked');

    // From the touch to the frame that shows it: a tap on the pause button
    // resumes play, and the next frame of play draws over the pause's line.
    await page.evaluate(() => {
        window.addEventListener('touchstart', (event) => (window.__inputTime = event.timeStamp), true);
    });
    const latencies = [];
    for (let round = 0; round < 5; ++round) {
        await tap(...(await centreOf(page, '#touch-pause')));
        await sleep(400);
        const shown = await watchForFrame(page, [50, 280, 700, 40]);
        await tap(...(await centreOf(page, '#touch-pause')));
        latencies.push(await shown());
        // Play goes on for a moment only: the zombies come meanwhile.
        await sleep(100);
    }
    checkLatencies('web-touch', latencies, await displayPeriod(page));

    await expectMotion(page, 'web-touch', 'stick', (attempt) => drag(...left, 0, attempt % 2 ? -60 : 60, 100, {hold: 500}));
    await page.screenshot({path: join(outputFolder, 'touch-1-controls.png')});
    await expectMotion(page, 'web-touch', 'drag', () => drag(...right, 150, 0, 300));
    console.log('web-touch: the stick walked and a drag turned the view');

    // The canvas holds the game's pixels alone: with the controls shown its
    // 3D view is what the same frame draws without them, and the pixels
    // under the fire button are the view's, not the button's.
    await tap(...(await centreOf(page, '#touch-pause')));
    await sleep(300);
    const shown = await canvasDigest(page);
    await page.evaluate(() => document.body.classList.remove('touching'));
    await sleep(100);
    check((await canvasDigest(page)) === shown, 'hiding the controls changed the canvas');
    await page.evaluate(() => document.body.classList.add('touching'));
    console.log('web-touch: the controls are drawn over the canvas, none of them into it');

    await page.keyboard.press('KeyP');
    await sleep(300);
    check(!(await controlsShown(page)), 'a key did not hide the touch controls');
    await tap(...right);
    check(await controlsShown(page), 'the next touch did not show the controls again');
    console.log('web-touch: a key hid the controls and the next touch showed them again');

    await tap(...(await centreOf(page, '#touch-full-screen')));
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'),
                               {timeout: 5000, polling: 50})
        .catch(() => {
            throw new CheckFailed('the full-screen button did not fill the screen');
        });
    await page.screenshot({path: join(outputFolder, 'touch-2-full-screen.png')});
    check(await page.evaluate(() => getComputedStyle(document.getElementById('touch')).display !== 'none'),
          'the controls are gone in full screen');
    await tap(...(await centreOf(page, '#touch-full-screen')));
    await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000, polling: 50});
    console.log('web-touch: the corner button filled the screen with the controls, and again gave it back');

    // The zombies end the game of a player who stands still; a tap plays
    // again.
    await waitForLine(page, 'switched from In Game Controller to Game Over Controller', 120);
    // The game-over screen takes no press in its first second.
    await sleep(1200);
    await saveRunsLastFrame(page, outputFolder, 'touch');
    await tap(...right);
    await waitForLine(page, 'before start - exit', 10, 2);
    console.log('web-touch: the game ended and a tap played again');
}

await runPageTest('web-touch', pageFolder, async (browser, origin) => {
    const {page, pageErrors} = await openPage(browser, origin, 'index.html');
    await page.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true});
    session = await page.createCDPSession();
    await session.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await playByTouch(page);
    check(pageErrors.length === 0, `the page threw: ${pageErrors.join('; ')}`);
    await page.close();
});
