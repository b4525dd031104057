// node fit.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// The canvas fills the page's window as the desktop's frame fills a window:
// at the largest size of its 4:3 shape that fits, centred, by a whole
// multiple when one fits (each frame pixel a square block of the screen's,
// exactly its colour) and by fractions when none does, never smoothed. A
// click lands on the frame pixel under it whatever the scale: the pointer
// over the menu's "Settings" picks it, and the click opens the settings
// screen. Screenshots go to OUTPUT_FOLDER; each check prints one line, a
// failed one ends the run with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {check, openPage, runPageTest, sleep, waitForLine} from './browser.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

const creditsToMenu = 'switched from Credits Controller to Main Menu Controller';
const menuToSettings = 'switched from Main Menu State to Settings Controller';
// The middle of the menu's "Settings" choice and of its "Today's field", in
// frame pixels: the three choices stand on one line at y 220 to 246.
const settingsChoice = {x: 544, y: 229};
const todaysChoice = {x: 400, y: 229};

// The canvas's box on the page and the room the page had for it.
function layout(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {
            x: box.x + scrollX,
            y: box.y + scrollY,
            width: box.width,
            height: box.height,
            roomWidth: document.documentElement.clientWidth,
            roomHeight: innerHeight,
            rendering: getComputedStyle(canvas).imageRendering,
        };
    });
}

// The screen's pixels over the canvas against the frame's own: whether each
// screen pixel is exactly the frame pixel under its centre. The whole
// window is taken and the canvas's box cut from it here: a screenshot cut
// to a box by the browser comes out a pixel off.
async function blocksOfFramePixels(page, box) {
    const shot = await page.screenshot({encoding: 'base64'});
    return page.evaluate(async (shot, box) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + shot;
        await image.decode();
        const seen = document.createElement('canvas');
        seen.width = box.width;
        seen.height = box.height;
        const context = seen.getContext('2d');
        context.drawImage(image, -box.x, -box.y);
        const screen = context.getImageData(0, 0, seen.width, seen.height).data;
        const frame = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 800, 600).data;
        let differing = 0;
        for (let y = 0; y < seen.height; ++y) {
            const frameY = Math.floor(((y + 0.5) * 600) / seen.height);
            for (let x = 0; x < seen.width; ++x) {
                const frameX = Math.floor(((x + 0.5) * 800) / seen.width);
                const s = (y * seen.width + x) * 4;
                const f = (frameY * 800 + frameX) * 4;
                differing += screen[s] !== frame[f] || screen[s + 1] !== frame[f + 1] || screen[s + 2] !== frame[f + 2];
            }
        }
        return {width: seen.width, height: seen.height, differing};
    }, shot, box);
}

async function fitsAt(browser, origin, viewport, expectedIn) {
    const name = `${viewport.width}x${viewport.height}`;
    const {page, pageErrors} = await openPage(browser, origin, 'index.html');
    await page.setViewport(viewport);
    await waitForLine(page, creditsToMenu, 30);
    await sleep(500);
    const box = await layout(page);
    const expected = expectedIn({width: box.roomWidth, height: box.roomHeight});
    await page.screenshot({path: join(outputFolder, `fit-${name}.png`)});
    const shown = `${box.width}x${box.height} at ${box.x},${box.y}`;
    check(box.width === expected.width && box.height === expected.height,
          `in a ${name} window the canvas is ${shown}, not ${expected.width}x${expected.height}`);
    check(Math.abs(2 * box.x + box.width - box.roomWidth) <= 1 &&
              Math.abs(2 * box.y + box.height - box.roomHeight) <= 1,
          `in a ${name} window (${box.roomWidth}x${box.roomHeight} for the page) the canvas ${shown} is not centred`);
    check(box.rendering === 'pixelated', `in a ${name} window the canvas is drawn ${box.rendering}`);
    if (expected.whole) {
        const seen = await blocksOfFramePixels(page, box);
        check(seen.width === box.width && seen.differing === 0,
              `in a ${name} window ${seen.differing} of the screen's ${seen.width}x${seen.height} pixels ` +
                  `are not the frame pixel under them`);
    }

    // The pointer rests on one choice, then moves onto another, which the
    // menu picks; the click opens what it picked. Both where the picture
    // should be, whatever the canvas's element says.
    const left = Math.floor((box.roomWidth - expected.width) / 2);
    const top = Math.floor((box.roomHeight - expected.height) / 2);
    const at = (point) => [left + (point.x * expected.width) / 800, top + (point.y * expected.height) / 600];
    await page.mouse.move(...at(todaysChoice));
    await sleep(200);
    await page.mouse.move(...at(settingsChoice), {steps: 4});
    await sleep(300);
    await page.mouse.click(...at(settingsChoice), {delay: 80});
    await waitForLine(page, menuToSettings, 5);
    check(pageErrors.length === 0, `errors on the page: ${pageErrors.join('; ')}`);
    console.log(`web-fit: in a ${name} window the canvas is ${shown}, centred` +
                `${expected.whole ? ', each frame pixel a block of the screen\'s' : ', scaled by fractions'}; ` +
                `a click on the menu's Settings opened the settings screen`);
    await page.close();
}

await runPageTest('web-fit', pageFolder, async (browser, origin) => {
    // Twice the frame fits a window of 1700 by 1320 (less a scrollbar);
    // not even once one of 700 by 900, where the largest 4:3 is as wide as
    // the page's room (less a scrollbar if the page has one) and stands in
    // the middle of the height.
    await fitsAt(browser, origin, {width: 1700, height: 1320}, () => ({width: 1600, height: 1200, whole: true}));
    await fitsAt(browser, origin, {width: 700, height: 900},
                 (room) => ({width: room.width, height: Math.floor((room.width * 3) / 4)}));
});
