// node link.mjs PAGE_FOLDER OUTPUT_FOLDER LINK
//
// A shared run in headless Chromium: the page opened at LINK's #run=
// fragment replays it, says whose field it is and its score, and offers
// "Beat it"; the game that follows is on the same field with the run's score
// as the mark, and its game over says whether it was beaten and offers its
// own run as a link, which goes to OUTPUT_FOLDER/browser-run.link for the
// desktop to verify (with browser-run.txt: the outcome line). A fragment
// that is markup stays text, and nothing of a run makes the page ask the
// network for anything. Prints how long the page took to its first frame
// with a link and without one.
import {readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {check, consoleLines, openPage, pressKey, runPageTest, sleep, waitForLine} from './browser.mjs';

const [pageFolder, outputFolder, linkFile] = process.argv.slice(2);
const link = readFileSync(resolve(linkFile), 'utf8').trim();
const fragment = link.slice(link.indexOf('#'));
const welcome = 'Welcome to Korvel: Hulvane Mini Game. Prepare to die!';

// From the menu, down to "Today's field" and chosen: the game starts.
async function chooseTodaysField(page) {
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    await sleep(300);
    await pressKey(page, 'ArrowDown');
    await sleep(120);
    await pressKey(page, 'Space');
    await waitForLine(page, 'before start - exit', 10);
}

await runPageTest('link', resolve(pageFolder), async (browser, origin) => {
    // Every request the page makes, to see that none carries the run.
    const asked = [];
    // What goes on the wire: the browser never sends an address's fragment,
    // though the interception shows the navigation's with it.
    const onRequest = (request) => {
        asked.push(request.url().split('#')[0]);
        request.continue();
    };
    const plain = await openPage(browser, origin, 'index.html', {bypassServiceWorker: true});
    const plainStart = (await waitForLine(plain.page, welcome, 30)).time;
    await plain.page.close();

    const {page, foreign, pageErrors} = await openPage(browser, origin, 'index.html' + fragment,
                                                       {onRequest, bypassServiceWorker: true});
    const linkStart = (await waitForLine(page, welcome, 30)).time;
    console.log(`link: the first frame ${linkStart.toFixed(0)} ms after opening the link, ` +
                `${plainStart.toFixed(0)} ms for the page alone`);
    check(linkStart - plainStart <= 300, `the link's replay started ${(linkStart - plainStart).toFixed(0)} ms late`);
    const first = (await consoleLines(page))[0].text;
    check(first.startsWith('A run on '), `the replay began with '${first}'`);
    const ended = await waitForLine(page, 'the run ended: ', 90);
    await waitForLine(page, 'demo ended after ', 10);
    await sleep(300);
    const score = /score (-?[0-9]+)$/.exec(ended.text)[1];
    const said = await page.$eval('#status', (element) => element.textContent);
    check(said === `${first}: it scored ${score}. Beat it?`, `the page said '${said}'`);
    check(!(await page.$eval('#beat-it', (element) => element.hidden)), 'the page offers no "Beat it"');
    console.log(`link: the page replayed the link to '${ended.text}' and said '${said}'`);
    check(foreign.length === 0, `the page asked for ${foreign.join(', ')}`);
    const carrying = asked.filter((url) => url.includes('run=') || url.includes(fragment.slice(5, 40)));
    check(carrying.length === 0, `a request carried the run: ${carrying.join(', ')}`);
    check(pageErrors.length === 0, `the page threw ${pageErrors.join('; ')}`);

    // Beat it: the page loads itself again for a game on the same field.
    const reloaded = page.waitForNavigation({waitUntil: 'load'});
    await page.click('#beat-it');
    await reloaded;
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    const hash = await page.evaluate(() => location.hash);
    check(hash === '#beat', `the page went to '${hash}'`);
    await sleep(300);
    await pressKey(page, 'Space');
    await waitForLine(page, 'before start - exit', 10);
    const beatStatus = await page.$eval('#status', (element) => element.textContent);
    check(beatStatus.startsWith(`Beat ${score} on the same field`), `the game to beat it said '${beatStatus}'`);
    // Standing still, the zombies end the game.
    const outcome = await waitForLine(page, ` against ${score}`, 90);
    check(/^(You beat it|Not beaten): -?[0-9]+ against -?[0-9]+$/.test(outcome.text), `the outcome was '${outcome.text}'`);
    const shared = await waitForLine(page, 'Share this run: ', 10);
    await sleep(200);
    check((await page.$eval('#status', (element) => element.textContent)) === outcome.text,
          'the page does not say the outcome');
    check((await page.$eval('#share-link', (element) => element.value)) === shared.text.slice(16),
          'the page does not show the run\'s link');
    writeFileSync(join(outputFolder, 'browser-run.link'), shared.text.slice(16) + '\n');
    writeFileSync(join(outputFolder, 'browser-run.txt'), outcome.text + '\n');
    console.log(`link: Beat it played on the run's field: '${outcome.text}'`);
    await page.close();

    // The menu's "Today's field" plays today's field: its game over writes the day's table
    // in the page's storage, and choosing it again drops days past the last
    // thirty and keeps the rest. A score of 0 is never kept, so the game must
    // score: the page's clock stands at noon of 2027-04-23, a day whose
    // zombies come at the player head on, and the player shoots through the
    // game's first four seconds (three kills at any pace between four and
    // sixty frames a shot, measured over replays of that field).
    const dayNoon = Date.UTC(2027, 3, 23, 12);
    const date = '2027-04-23';
    const clock = `{ const realNow = Date.now.bind(Date); const offset = ${dayNoon} - realNow();
                     Date.now = () => realNow() + offset; }`;
    const today = await openPage(browser, origin, 'index.html', {bypassServiceWorker: true, beforeLoad: clock});
    await chooseTodaysField(today.page);
    for (const shootingUntil = Date.now() + 4000; Date.now() < shootingUntil;) {
        await pressKey(today.page, 'Space');
        await sleep(120);
    }
    await waitForLine(today.page, 'Share this run: ', 90);
    await sleep(300);
    const tables = await today.page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes('/hulvane/daily/')));
    check(tables.length === 1 && tables[0].endsWith('/hulvane/daily/' + date), `the day's tables are ${tables.join(', ')}`);
    const folder = tables[0].slice(0, -date.length);
    const old = new Date(dayNoon - 40 * 86400000).toISOString().slice(0, 10);
    const recent = new Date(dayNoon - 29 * 86400000).toISOString().slice(0, 10);
    await today.page.evaluate((folder, old, recent) => {
        localStorage.setItem(folder + old, 'hulvane scores 1\n');
        localStorage.setItem(folder + recent, 'hulvane scores 1\n');
    }, folder, old, recent);
    await today.page.reload({waitUntil: 'load'});
    await chooseTodaysField(today.page);
    const kept = await today.page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes('/hulvane/daily/')).sort());
    check(JSON.stringify(kept) === JSON.stringify([folder + recent, folder + date].sort()),
          `after choosing the day's field again the page holds ${kept.join(', ')}`);
    console.log(`link: the menu's Today's field played (${date}), its table kept, a day 40 days back dropped`);
    await today.page.close();

    // A fragment of markup is refused by the game and shown as text.
    const hostile = await openPage(browser, origin,
                                   'index.html#run=<img src=x onerror="window.hulvaneTouched=1">',
                                   {bypassServiceWorker: true});
    await waitForLine(hostile.page, 'the run in this link is damaged or cut short', 30);
    await sleep(300);
    const markup = await hostile.page.evaluate(() => ({
        images: document.querySelectorAll('main img').length,
        touched: window.hulvaneTouched === 1,
        status: document.getElementById('status').textContent,
    }));
    check(markup.images === 0 && !markup.touched, 'the fragment reached the page as markup');
    check(markup.status === 'The game ended with status 2.', `the hostile link's page said '${markup.status}'`);
    check(hostile.foreign.length === 0, `the hostile link made the page ask for ${hostile.foreign.join(', ')}`);
    console.log('link: a fragment of markup stayed text, and the game refused it');
});
