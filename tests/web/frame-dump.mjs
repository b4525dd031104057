// node frame-dump.mjs FOLDER SEED FRAMES OUT.ppm [--view-only]
//
// Runs the browser build of frame-dump (FOLDER holds frame-dump.html and its
// files) in headless Chromium with the native tool's arguments, writes the
// picture it drew to OUT.ppm, and passes on what it printed: the object lines
// to standard output, the game's own lines to standard error. Exits with the
// tool's status. With HULVANE_FRAME_DUMP_TIMING set, the last line on standard
// error gives the milliseconds the tool's main took in the page.
import {writeFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {launch, openPage, serve, sleep} from './browser.mjs';

const [folder, ...toolArguments] = process.argv.slice(2);
// The page writes into its own file system; the file comes back from there.
const pagePath = 'frame.ppm';
const hostPath = toolArguments.length >= 3 ? toolArguments[2] : null;
const pageArguments = toolArguments.slice();
if (hostPath) {
    pageArguments[2] = pagePath;
}

const server = await serve(resolve(folder));
const chromium = await launch();
let status = 1;
try {
    const query = pageArguments.map(encodeURIComponent).join('&');
    const {page, foreign, pageErrors} = await openPage(chromium.browser, server.origin, `frame-dump.html?${query}`);
    // An error thrown in the page ends the tool there: said at once, rather
    // than after the whole wait.
    const deadline = Date.now() + 600000;
    let result = null;
    while (!result) {
        if (pageErrors.length) {
            throw new Error(`the page failed: ${pageErrors.join('; ')}`);
        }
        if (Date.now() > deadline) {
            throw new Error('frame-dump did not finish in the page within 600 s');
        }
        await sleep(100);
        result = await page.evaluate(() => (window.frameDump && window.frameDump.done ? window.frameDump : null));
    }
    for (const line of result.stderr) {
        process.stderr.write(line + '\n');
    }
    for (const line of result.stdout) {
        process.stdout.write(line + '\n');
    }
    if (foreign.length) {
        throw new Error(`the page asked for addresses not its own: ${foreign.join(' ')}`);
    }
    status = result.status === 'abort' ? 134 : result.status;
    if (status === 0 && hostPath) {
        try {
            writeFileSync(hostPath, Buffer.from(result.file, 'base64'));
        } catch (error) {
            process.stderr.write(`frame-dump: cannot write ${hostPath}\n`);
            status = 1;
        }
    }
    if (process.env.HULVANE_FRAME_DUMP_TIMING) {
        process.stderr.write(`milliseconds ${result.milliseconds.toFixed(1)}\n`);
    }
} finally {
    await chromium.close();
    await server.close();
}
process.exit(status);
