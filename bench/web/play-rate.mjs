// node play-rate.mjs PAGE_FOLDER [SECONDS]
//
// The game's page as played in headless Chromium, measured in the page: from
// the menu into a game, then SECONDS (default 10) of walking forward, turning
// and shooting now and then. Every in-game frame puts the 3D view on the
// canvas once, so the page's clock at each putImageData is a frame shown.
// Prints the frame rate and the distribution of the intervals between frames
// over the measured window (nearest-rank percentiles, and how many are longer
// than 20 ms), and how long after the navigation the first credits frame came.
import {resolve} from 'node:path';
import {consoleLines, launch, openPage, serve, sleep, waitForLine} from '../../tests/web/browser.mjs';

const [folder, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 10);

function recordFrames() {
    window.__frames = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...values) {
        window.__frames.push(performance.now());
        return put.apply(this, values);
    };
}

const server = await serve(resolve(folder));
const chromium = await launch();
let status = 0;
try {
    const {page} = await openPage(chromium.browser, server.origin, 'index.html', {beforeLoad: recordFrames});
    const canvas = await (await page.$('canvas')).boundingBox();
    const centre = {x: canvas.x + 400, y: canvas.y + 300};
    const firstLogo = await waitForLine(page, 'Load image: /data/graphics/credits/pavroskLogo.png', 30);
    console.log(`web-play: first credits frame ${firstLogo.time.toFixed(0)} ms after the navigation began`);
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    await page.mouse.move(centre.x, centre.y);
    // Held for a few frames, so that one poll sees it down and a later one up.
    await page.keyboard.down('Space');
    await sleep(120);
    await page.keyboard.up('Space');
    await waitForLine(page, 'before start - exit', 10);
    await sleep(500);

    // Forward and still by turns, the pointer swept left and right so that
    // the view turns both ways, a click every half second. Zombies may still
    // win: space starts the next game, and an interval across a change of
    // state is not a frame interval of play.
    const start = await page.evaluate(() => performance.now());
    const end = Date.now() + seconds * 1000;
    let walking = false;
    for (let step = 0; Date.now() < end; ++step) {
        if (step % 10 === 0) {
            walking = !walking;
            await (walking ? page.keyboard.down('ArrowUp') : page.keyboard.up('ArrowUp'));
        }
        await page.mouse.move(centre.x + (step % 20 < 10 ? -20 : 20) * (step % 10), centre.y);
        await sleep(50);
        if (step % 10 === 9) {
            await page.mouse.click(centre.x, centre.y, {delay: 30});
            const switches = (await consoleLines(page)).filter((line) => line.text.includes('state switched'));
            if (!switches[switches.length - 1].text.endsWith('to In Game Controller')) {
                await page.keyboard.down('Space');
                await sleep(120);
                await page.keyboard.up('Space');
            }
        }
    }
    await page.keyboard.up('ArrowUp');
    const stop = await page.evaluate(() => performance.now());

    const frames = await page.evaluate(
        (start, stop) => window.__frames.filter((time) => time >= start && time <= stop),
        start,
        stop,
    );
    const switchTimes = (await consoleLines(page))
        .filter((line) => line.text.includes('state switched'))
        .map((line) => line.time);
    const intervals = [];
    let played = 0;
    for (let i = 1; i < frames.length; ++i) {
        if (!switchTimes.some((time) => time > frames[i - 1] && time <= frames[i])) {
            intervals.push(frames[i] - frames[i - 1]);
            played += frames[i] - frames[i - 1];
        }
    }
    intervals.sort((a, b) => a - b);
    if (intervals.length < 2) {
        throw new Error('fewer than three frames of play in the measured window');
    }
    const restarts = (await consoleLines(page)).filter(
        (line) => line.time > start && line.text.includes('switched from Game Controller to In Game Controller'),
    ).length;
    const rate = (intervals.length * 1000) / played;
    const percentile = (share) => intervals[Math.ceil(intervals.length * share) - 1];
    const long = intervals.filter((interval) => interval > 20).length;
    console.log(
        `web-play: ${(played / 1000).toFixed(1)} s of play in ${((stop - start) / 1000).toFixed(1)} s ` +
            `(${restarts} games lost and started again): ${rate.toFixed(2)} frames/s, ` +
            `p99 frame interval ${percentile(0.99).toFixed(2)} ms, longest ${intervals[intervals.length - 1].toFixed(2)} ms`,
    );
    console.log(
        `web-play: intervals ms: shortest ${intervals[0].toFixed(2)}, p10 ${percentile(0.1).toFixed(2)}, ` +
            `p50 ${percentile(0.5).toFixed(2)}, p90 ${percentile(0.9).toFixed(2)}, ` +
            `p95 ${percentile(0.95).toFixed(2)}, p99 ${percentile(0.99).toFixed(2)}; ` +
            `${long} of ${intervals.length} over 20 ms`,
    );
} catch (error) {
    console.log(`web-play: ${error.stack}`);
    status = 1;
} finally {
    await chromium.close();
    await server.close();
}
process.exit(status);
