// What the page's canvas shows, read in the page: whether it stands still,
// moves on, or moves with the player; and the frame a run ended on.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {check, CheckFailed, sleep} from './browser.mjs';

// A digest of the canvas's pixels.
export function canvasDigest(page) {
    return page.evaluate(() => {
        const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
        let hash = 0;
        for (let i = 0; i < data.length; i += 1) {
            hash = (hash * 31 + data[i]) | 0;
        }
        return hash;
    });
}

// The game drew no frame for most of a second, after a moment for the pause
// to reach it; resolves to the digest of the canvas it stands still on.
export async function expectPaused(page, what) {
    await sleep(300);
    const paused = await canvasDigest(page);
    await sleep(700);
    check((await canvasDigest(page)) === paused, `${what} did not pause the game`);
    return paused;
}

// The game drew over the canvas it stood still on, given a moment to resume.
export async function expectResumed(page, paused, message) {
    await sleep(300);
    check((await canvasDigest(page)) !== paused, message);
}

// The floor's pixels (the lower half of the 3D view).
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

// The floor's pixels changed standing still and over action(attempt); the
// action must change many more. Zombies walking make the first count, so it
// is tried three times for a moment of calm. Each try prints a line under
// the test's name.
export async function expectMotion(page, testName, name, action) {
    for (let attempt = 1; attempt <= 3; ++attempt) {
        const first = await floor(page);
        await sleep(300);
        const second = await floor(page);
        await action(attempt);
        const third = await floor(page);
        const still = changed(first, second);
        const moved = changed(second, third);
        console.log(`${testName}: ${name}: floor pixels changed: ${still} standing still, ${moved} after`);
        if (moved > 20000 && moved > 2 * still) {
            return;
        }
    }
    throw new CheckFailed(`the ${name} did not move the view`);
}

// From now on the page keeps the canvas as it stands when the game offers
// the run's link: the link ends with the frame in which the game ended, and
// the page has drawn that frame by then, as it draws each one the game
// finishes. saveRunsLastFrame writes both out.
export function keepRunsLastFrame(page) {
    return page.evaluate(() => {
        const prefix = 'Share this run: ';
        window.__hulvaneOnLine = (line) => {
            if (line.text.startsWith(prefix)) {
                const picture = document.getElementById('canvas').toDataURL('image/png');
                window.__runsLastFrame = {link: line.text.slice(prefix.length), picture};
            }
        };
    });
}

// The run's link as NAME-run.link and the canvas then as NAME-last.png in
// the folder, for the step to draw the same run on the desktop.
export async function saveRunsLastFrame(page, folder, name) {
    const kept = await page.evaluate(() => window.__runsLastFrame || null);
    check(kept !== null, 'the game offered no link of the run when it ended');
    writeFileSync(join(folder, `${name}-run.link`), kept.link + '\n');
    writeFileSync(join(folder, `${name}-last.png`), Buffer.from(kept.picture.split(',')[1], 'base64'));
}
