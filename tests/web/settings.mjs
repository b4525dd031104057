// node settings.mjs PAGE_FOLDER OUTPUT_FOLDER
//
// The settings screen in the page, as a player uses it: reached from the
// menu by its keys, fill switched on there, and back to the menu with
// escape. The page's local storage then holds the settings file with the
// line the game writes, and the canvas fills the page's window by fractions
// at once; after a reload it still does, and leaving the settings screen
// without a change leaves the file alone. Screenshots go to OUTPUT_FOLDER;
// each check prints one line, a failed one ends the run with status 1.
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {check, consoleLines, openPage, pressKey, runPageTest, sleep, waitForLine} from './browser.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(outputFolder, {recursive: true});

const creditsToMenu = 'switched from Credits Controller to Main Menu Controller';
const menuToSettings = 'switched from Main Menu State to Settings Controller';
const settingsToMenu = 'switched from Settings Controller to Main Menu Controller';
// The settings screen's rows, in order: fill is the seventh.
const fillRow = 6;
// Too small for twice the frame, large enough for once: fill makes the
// difference.
const viewport = {width: 1280, height: 1000};

// A key as a player presses it, and a moment before the next.
async function press(page, key) {
    await pressKey(page, key);
    await sleep(80);
}

// The settings file in the page's local storage, by its key.
function storedSettings(page) {
    return page.evaluate(() => {
        const files = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.endsWith('/hulvane/settings')) files[key] = localStorage.getItem(key);
        }
        return files;
    });
}

async function canvasWidth(page) {
    return page.evaluate(() => ({
        width: document.getElementById('canvas').getBoundingClientRect().width,
        room: Math.min(document.documentElement.clientWidth, Math.floor((innerHeight * 4) / 3)),
    }));
}

// Space on the menu's third choice, from the first.
async function openSettings(page, count) {
    await press(page, 'ArrowDown');
    await press(page, 'ArrowDown');
    await press(page, 'Space');
    await waitForLine(page, menuToSettings, 5, count);
    await sleep(200);
}

async function settingsOn(browser, origin) {
    const {page, pageErrors} = await openPage(browser, origin, 'index.html');
    await page.setViewport(viewport);
    await waitForLine(page, creditsToMenu, 30);
    await sleep(300);
    check(Object.keys(await storedSettings(page)).length === 0, 'a fresh page holds settings already');
    const plain = await canvasWidth(page);
    check(plain.width === 800, `with no settings the canvas is ${plain.width} wide, not the frame's 800`);

    await openSettings(page, 1);
    for (let row = 0; row < fillRow; ++row) {
        await press(page, 'ArrowDown');
    }
    await press(page, 'ArrowRight');
    await (await page.$('canvas')).screenshot({path: join(outputFolder, 'settings-1-fill-on.png')});
    check(Object.keys(await storedSettings(page)).length === 0,
          'the settings were stored before the player left the screen');
    await press(page, 'Escape');
    await waitForLine(page, settingsToMenu, 5);
    await sleep(300);
    check((await consoleLines(page)).every((line) => line.text !== 'Bye-Bye!' && line.text !== 'Bye Bye!'),
          'escape on the settings screen quit the game');

    const files = await storedSettings(page);
    const texts = Object.values(files);
    check(texts.length === 1 && /^fill = on$/m.test(texts[0]),
          `the page's storage holds no settings file with fill on: ${JSON.stringify(files)}`);
    const filled = await canvasWidth(page);
    check(filled.width === filled.room,
          `after fill was switched on the canvas is ${filled.width} wide, not the window's ${filled.room}`);
    console.log(`web-settings: fill switched on on the settings screen is kept as "fill = on" in ` +
                `${Object.keys(files)[0]} and the canvas filled the window at once (${filled.width} wide)`);

    await page.reload({waitUntil: 'load'});
    await waitForLine(page, creditsToMenu, 30);
    await sleep(300);
    check(JSON.stringify(await storedSettings(page)) === JSON.stringify(files),
          'the reload changed the stored settings');
    const reloaded = await canvasWidth(page);
    check(reloaded.width === reloaded.room,
          `after a reload the canvas is ${reloaded.width} wide, not the window's ${reloaded.room}: ` +
              'fill was not applied');
    await openSettings(page, 1);
    await (await page.$('canvas')).screenshot({path: join(outputFolder, 'settings-2-after-reload.png')});
    await press(page, 'Escape');
    await waitForLine(page, settingsToMenu, 5);
    check(JSON.stringify(await storedSettings(page)) === JSON.stringify(files),
          'leaving the settings screen unchanged rewrote the settings');
    check(pageErrors.length === 0, `errors on the page: ${pageErrors.join('; ')}`);
    console.log('web-settings: after a reload the stored fill still fills the window');
    await page.close();
}

await runPageTest('web-settings', pageFolder, async (browser, origin) => {
    await settingsOn(browser, origin);
});
