// node pause.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// The page as a good citizen: in play, a click locks the pointer; escape,
// which the browser keeps to end the lock, pauses the game (the canvas stands
// still, no game over); a click resumes and asks for the lock again; escape
// twice, once for the lock and once for the game, quits with "Bye-Bye!", and
// the page offers to play again: its button, space on it, or a click on the
// canvas starts the game afresh. P pauses and resumes too, so does the
// canvas losing the focus, and F11 puts the canvas in full screen, as large
// as its 4:3 shape fits in the middle of the screen, and back. Screenshots
// go to OUTPUT_FOLDER; each check prints one line, a failed one ends the run
// with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {check, CheckFailed, linesWith, openPage, pressKey, runPageTest, sleep, waitForLine} from './browser.mjs';
import {canvasDigest, expectPaused, expectResumed} from './view.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

async function waitUntil(page, test, seconds, message) {
    try {
        await page.waitForFunction(test, {timeout: seconds * 1000, polling: 50});
    } catch {
        throw new CheckFailed(message);
    }
}

// Escape as a player presses it: while the pointer is locked the browser
// keeps the key and ends the lock (which a headless browser driven through
// the protocol does not do by itself: its keys go straight to the page). A
// player has held the lock for a while by then; the game looks at the lock
// once a frame, so a lock ended within a frame of its start may never reach
// it.
async function escape(page) {
    if (await page.evaluate(() => Boolean(document.pointerLockElement))) {
        await sleep(200);
        await page.evaluate(() => document.exitPointerLock());
    } else {
        await pressKey(page, 'Escape');
    }
}

const isLocked = () => document.pointerLockElement === document.getElementById('canvas');

async function pauseOn(page) {
    const canvas = await (await page.$('canvas')).boundingBox();
    const centre = {x: canvas.x + 400, y: canvas.y + 300};
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    await page.mouse.move(centre.x, centre.y);
    await pressKey(page, 'Space');
    await waitForLine(page, 'before start - exit', 10);

    await page.mouse.click(centre.x, centre.y, {delay: 80});
    await waitUntil(page, isLocked, 5, 'a click in play did not lock the pointer');
    await escape(page);
    await waitUntil(page, () => !document.pointerLockElement, 5, 'escape did not end the pointer lock');
    await sleep(300);
    check((await linesWith(page, 'Bye-Bye!')).length === 0, 'the escape that ended the lock quit the game');
    const paused = await canvasDigest(page);
    await (await page.$('canvas')).screenshot({path: join(outputFolder, 'pause-1-paused.png')});
    // The mouse wanders while paused; nothing moves. Twenty seconds would not
    // tell more: one frame of play would draw over the pause's line.
    for (let step = 0; step < 10; ++step) {
        await page.mouse.move(centre.x - 300 + 60 * step, centre.y);
        await sleep(100);
    }
    await sleep(1000);
    check((await canvasDigest(page)) === paused, 'the canvas changed while paused');
    console.log('web-pause: escape ended the pointer lock and paused the game: the canvas stood still');

    const shots = (await linesWith(page, 'pew pew')).length;
    await page.mouse.click(centre.x, centre.y, {delay: 80});
    await waitUntil(page, isLocked, 5, 'the click that resumed did not lock the pointer again');
    await expectResumed(page, paused, 'a click did not resume the game');
    check((await linesWith(page, 'pew pew')).length === shots, 'the click that resumed fired a shot');
    console.log('web-pause: a click resumed the game without a shot and locked the pointer again');

    // P pauses and resumes as well.
    await pressKey(page, 'KeyP');
    const byP = await expectPaused(page, 'P');
    await pressKey(page, 'KeyP');
    await expectResumed(page, byP, 'P did not resume the game');
    console.log('web-pause: P paused and resumed the game');

    // The canvas losing the focus to the rest of the page pauses; a click on
    // the canvas resumes.
    await page.focus('#full-screen');
    const byBlur = await expectPaused(page, 'the canvas losing the focus');
    const shotsBeforeBlurResume = (await linesWith(page, 'pew pew')).length;
    await page.mouse.click(centre.x, centre.y, {delay: 80});
    await expectResumed(page, byBlur, 'a click did not resume the game after the canvas lost the focus');
    check((await linesWith(page, 'pew pew')).length === shotsBeforeBlurResume, 'the click that resumed fired a shot');
    console.log('web-pause: the canvas losing the focus paused the game, a click resumed it');

    // Full screen by F11, back by F11; by the button, back by the button.
    await pressKey(page, 'F11');
    await waitUntil(page, () => document.fullscreenElement === document.getElementById('stage'), 5,
                    'F11 did not put the canvas in full screen');
    await sleep(200);
    const shown = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {x: box.x, y: box.y, width: box.width, height: box.height, screenWidth: innerWidth,
                screenHeight: innerHeight, rendering: getComputedStyle(canvas).imageRendering};
    });
    const fits = Math.min(shown.screenWidth / 800, shown.screenHeight / 600);
    const multiple = Math.floor(fits);
    const expected =
        multiple >= 1 ? 800 * multiple : Math.floor(Math.min(shown.screenWidth, (shown.screenHeight * 4) / 3));
    check(Math.abs(shown.width - expected) <= 1 && Math.abs(shown.width * 3 - shown.height * 4) <= 4 &&
              Math.abs(2 * shown.x + shown.width - shown.screenWidth) <= 2 &&
              Math.abs(2 * shown.y + shown.height - shown.screenHeight) <= 2 && shown.rendering === 'pixelated',
          `the full-screen canvas is ${shown.width}x${shown.height} at ${shown.x},${shown.y} on ` +
              `${shown.screenWidth}x${shown.screenHeight}, drawn ${shown.rendering}`);
    await page.screenshot({path: join(outputFolder, 'pause-2-full-screen.png')});
    await pressKey(page, 'F11');
    await waitUntil(page, () => !document.fullscreenElement, 5, 'F11 again did not leave full screen');
    console.log(`web-pause: F11 put the canvas in full screen, ${shown.width}x${shown.height} in the middle of ` +
                `${shown.screenWidth}x${shown.screenHeight}, drawn pixelated, and F11 again back`);

    // P let go of the pointer; a click in play (a shot) locks it again.
    await page.mouse.click(centre.x, centre.y, {delay: 80});
    await waitUntil(page, isLocked, 5, 'a click in play did not lock the pointer again');
    await escape(page);
    await waitUntil(page, () => !document.pointerLockElement, 5, 'escape did not end the second lock');
    await sleep(300);
    check((await linesWith(page, 'Bye-Bye!')).length === 0, 'the first escape quit the game');
    await escape(page);
    await waitUntil(page, () => document.getElementById('status').textContent === 'Bye-Bye!', 5,
                    'the second escape did not quit');
    check((await linesWith(page, 'switched from In Game Controller to Game Over Controller')).length === 0,
          'the game ended while paused');
    console.log('web-pause: escape twice: the lock ended, then the game quit with Bye-Bye!');
}

// Waits for a page loaded after the one marked before playing again; the
// old one's scripts may vanish under a look at it.
async function waitForNewPage(page, how) {
    const deadline = Date.now() + 30000;
    for (;;) {
        const loaded = await page
            .evaluate(() => !window.__beforePlayingAgain && document.readyState === 'complete')
            .catch(() => false);
        if (loaded) {
            return;
        }
        check(Date.now() < deadline, `playing again by ${how} loaded no new page`);
        await sleep(50);
    }
}

// After the game quit, each way of playing again starts the game afresh,
// with no scores or state of the page's lost: a new page of the same game
// that reaches play from its menu.
async function playAgain(page, how) {
    await waitUntil(page, () => !document.getElementById('play-again').hidden, 5,
                    'the page does not offer to play again after the game quit');
    const focused = await page.evaluate(() => document.activeElement === document.getElementById('play-again'));
    check(focused, 'the play-again button does not have the keyboard');
    const canvas = await (await page.$('canvas')).boundingBox();
    await page.screenshot({path: join(outputFolder, 'pause-3-play-again.png')});
    // The page as it is now, to tell the one that replaces it.
    await page.evaluate(() => {
        window.__beforePlayingAgain = true;
    });
    if (how === 'button') {
        await page.click('#play-again');
    } else if (how === 'space') {
        await pressKey(page, 'Space');
    } else {
        await page.mouse.click(canvas.x + 400, canvas.y + 300, {delay: 80});
    }
    await waitForNewPage(page, how);
    check(await page.evaluate(() => document.getElementById('play-again').hidden),
          `after playing again by ${how} the page still offers to play again`);
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    await page.mouse.move(canvas.x + 400, canvas.y + 300);
    await pressKey(page, 'Space');
    await waitForLine(page, 'before start - exit', 10);
    console.log(`web-pause: after the game quit, the ${how === 'canvas' ? 'canvas clicked' : how} played again`);
}

// Escape twice in play as a player quits: a click holds the pointer, the
// first escape lets it go and pauses, the second quits.
async function quitInPlay(page) {
    const canvas = await (await page.$('canvas')).boundingBox();
    await page.mouse.click(canvas.x + 400, canvas.y + 300, {delay: 80});
    await waitUntil(page, isLocked, 5, 'a click in the new game did not lock the pointer');
    await escape(page);
    await waitUntil(page, () => !document.pointerLockElement, 5, 'escape did not end the new game\'s lock');
    await sleep(300);
    check((await linesWith(page, 'Bye-Bye!')).length === 0, 'the first escape of the new game quit it');
    await escape(page);
    await waitUntil(page, () => document.getElementById('status').textContent === 'Bye-Bye!', 5,
                    'the second escape of the new game did not quit');
}

// Escape at the menu quits at once.
async function quitAtMenu(page) {
    await page.reload({waitUntil: 'load'});
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    await sleep(300);
    await pressKey(page, 'Escape');
    await waitUntil(page, () => document.getElementById('status').textContent === 'Bye Bye!', 5,
                    'escape at the menu did not quit with its Bye Bye!');
}

await runPageTest('web-pause', pageFolder, async (browser, origin) => {
    const {page} = await openPage(browser, origin, 'index.html');
    await pauseOn(page);
    await playAgain(page, 'button');
    await quitInPlay(page);
    await playAgain(page, 'space');
    await quitAtMenu(page);
    await playAgain(page, 'canvas');
    await page.close();
});
