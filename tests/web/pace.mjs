// node pace.mjs PAGE_FOLDER
//
// The page keeps the game's 60 frames a second whatever the display: every
// speed of the game is per frame. The credits, two logos of 100 frames, pass
// in about 3.3 s on the browser's own display and on displays the page is
// given in place of it (its animation frames replaced before its scripts
// run): one of 144 Hz, which shows more frames than the game draws, one of
// 30 Hz, which shows fewer, and none at all, as a hidden page has. Where the
// display is at least as fast as the game, frames come on its beat: they are
// drawn in its animation frames. Each check prints one line, a failed one ends
// the run with status 1.
import {resolve} from 'node:path';
import {check, openPage, runPageTest, waitForLine} from './browser.mjs';

const [pageFolder] = process.argv.slice(2).map((path) => resolve(path));

// Runs in the page before its scripts: counts the credits' frames (each
// prints the image it draws) and those drawn inside an animation frame. With
// a rate, the page's animation frames become those of a display of that
// rate, which calls them back at its beats with the beat's time, as a display
// does; with 0, of a display that shows nothing.
function display(rate) {
    window.__credits = {frames: 0, inFrame: 0};
    let inFrame = false;
    const log = console.log;
    console.log = function (...values) {
        if (String(values[0]).startsWith('render image with path')) {
            window.__credits.frames += 1;
            window.__credits.inFrame += inFrame ? 1 : 0;
        }
        return log.apply(this, values);
    };
    function runFrame(callback, time) {
        inFrame = true;
        try {
            callback(time);
        } finally {
            inFrame = false;
        }
    }
    if (rate === null) {
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => request((time) => runFrame(callback, time));
        return;
    }
    const waiting = new Map();
    let nextId = 1;
    window.requestAnimationFrame = (callback) => {
        waiting.set(nextId, callback);
        return nextId++;
    };
    window.cancelAnimationFrame = (id) => waiting.delete(id);
    if (rate === 0) {
        return;
    }
    const period = 1000 / rate;
    const start = performance.now();
    let shown = 0;
    function beat() {
        const now = performance.now();
        const count = Math.floor((now - start) / period);
        if (count > shown) {
            shown = count;
            const due = [...waiting.values()];
            waiting.clear();
            for (const callback of due) {
                runFrame(callback, start + count * period);
            }
        }
        setTimeout(beat, start + (shown + 1) * period - performance.now());
    }
    setTimeout(beat, period);
}

// Whether the display is as fast as the game: only then does every frame
// have one of the display's within half a period of its mark.
const displays = [
    {name: "the browser's own display", rate: null, onBeat: true},
    {name: 'a display of 144 Hz', rate: 144, onBeat: true},
    {name: 'a display of 30 Hz', rate: 30, onBeat: false},
    {name: 'no display', rate: 0, onBeat: false},
];

await runPageTest('web-pace', pageFolder, async (browser, origin) => {
    for (const {name, rate, onBeat} of displays) {
        const {page} = await openPage(browser, origin, 'index.html', {
            beforeLoad: `(${display})(${rate})`,
        });
        const firstLogo = await waitForLine(page, 'Load image: /data/graphics/credits/pavroskLogo.png', 30);
        const menu = await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
        const credits = await page.evaluate(() => window.__credits);
        const seconds = (menu.time - firstLogo.time) / 1000;
        // Paced by the display, the credits would take 1.4 s at 144 Hz and
        // 6.7 s at 30 Hz.
        check(seconds > 2.9 && seconds < 4.5, `on ${name} the credits took ${seconds.toFixed(2)} s, not about 3.3 s`);
        const share = credits.inFrame / credits.frames;
        check(
            !onBeat || share >= 0.9,
            `on ${name} only ${(share * 100).toFixed(0)}% of the credits' frames came in an animation frame`,
        );
        console.log(
            `web-pace: on ${name} the credits took ${seconds.toFixed(2)} s, ` +
                `${(share * 100).toFixed(0)}% of their ${credits.frames} frames in an animation frame`,
        );
        await page.close();
    }
});
