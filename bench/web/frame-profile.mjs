// node frame-profile.mjs FOLDER SEED FRAMES [TOP] [OUT.cpuprofile]
//
// Runs the browser build of frame-dump (FOLDER holds frame-dump.html, best
// linked with --profiling-funcs so that its functions keep their names) in
// headless Chromium under the DevTools CPU profiler, and prints the TOP
// (default 30) functions by the time spent in themselves, in milliseconds and
// as a share of all samples taken while main ran, then the milliseconds of
// main as the page took them. OUT.cpuprofile, if given, is the whole profile,
// which Chromium's DevTools open.
import {writeFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {launch, serve} from '../../tests/web/browser.mjs';

const [folder, seed, frames, topArgument, profilePath] = process.argv.slice(2);
const top = Number(topArgument || 30);

const server = await serve(resolve(folder));
const chromium = await launch();
try {
    const page = await chromium.browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Profiler.enable');
    // 100 microseconds: a frame of a millisecond still gets several samples.
    await session.send('Profiler.setSamplingInterval', {interval: 100});
    await page.goto(`${server.origin}/frame-dump.html?${seed}&${frames}&frame.ppm`, {waitUntil: 'domcontentloaded'});
    await session.send('Profiler.start');
    await page.waitForFunction(() => window.frameDump && window.frameDump.done, {timeout: 600000, polling: 50});
    const {profile} = await session.send('Profiler.stop');
    const result = await page.evaluate(() => window.frameDump);
    if (result.status !== 0) {
        throw new Error(`frame-dump ended with ${result.status}: ${result.stderr.join('\n')}`);
    }
    if (profilePath) {
        writeFileSync(profilePath, JSON.stringify(profile));
    }
    const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
    const selfTime = new Map();
    let total = 0;
    // Each sample's time is the delta that follows it.
    profile.samples.forEach((id, index) => {
        const delta = (profile.timeDeltas[index + 1] || 0) / 1000;
        const frame = nodes.get(id).callFrame;
        if (frame.functionName === '(idle)' || frame.functionName === '(program)') {
            return;
        }
        const name = frame.functionName || `(anonymous ${frame.url.split('/').pop()}:${frame.lineNumber})`;
        selfTime.set(name, (selfTime.get(name) || 0) + delta);
        total += delta;
    });
    const ranked = [...selfTime].sort((a, b) => b[1] - a[1]).slice(0, top);
    for (const [name, milliseconds] of ranked) {
        console.log(`${milliseconds.toFixed(1).padStart(9)} ms ${((100 * milliseconds) / total).toFixed(1).padStart(5)}%  ${name}`);
    }
    console.log(`${total.toFixed(1).padStart(9)} ms in all samples; main took ${result.milliseconds.toFixed(1)} ms`);
} finally {
    await chromium.close();
    await server.close();
}
