// node sound.mjs PAGE_FOLDER SOUNDS_FOLDER
//
// The game's sound in headless Chromium, seen in the page's audio graph: the
// page's sounds are the compressed files its build made, each the sound of
// one of the WAV files in SOUNDS_FOLDER; under the browser's rule that a
// page's audio waits for the player's first key or click, the audio starts
// with the first key; a click in play starts the shot; M silences the
// ambient loop and keeps the next shot from starting; M again brings the
// loop back. Each check prints one line, a failed one ends the run with
// status 1.
import {readdirSync, readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {check, consoleLines, openPage, pressKey, runPageTest, sleep, waitForLine} from './browser.mjs';

const [pageFolder, soundsFolder] = process.argv.slice(2).map((path) => resolve(path));
// The WAV files' rate, at which the page's sounds are decoded to compare.
const rate = 22050;
// The encoder may move a sound by a sample or two and make it as much
// shorter or longer. The page's sound of a WAV file matches it with a
// signal-to-noise ratio of 9 dB or more, any other sound with 0 dB or less.
const lengthSlack = 2;
const leastMatchDecibels = 6;

// Every sound the page starts, with the gain node that the browser's mixer
// creates for it just before, and the state of every audio context.
function recordAudio() {
    window.__sounds = [];
    window.__contexts = [];
    // What the page hands the browser to decode, as it was (the decoding
    // takes the bytes away), and which of these each decoded sound is.
    window.__encoded = [];
    const decodeAudioData = BaseAudioContext.prototype.decodeAudioData;
    window.__decodeAudioData = decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = function (bytes, onDecoded, ...rest) {
        const encoded = window.__encoded.push(bytes.slice(0)) - 1;
        const mark = (buffer) => {
            buffer.encoded = encoded;
            return buffer;
        };
        const marked = onDecoded && ((buffer) => onDecoded(mark(buffer)));
        return decodeAudioData.call(this, bytes, marked, ...rest).then(mark);
    };
    const createGain = BaseAudioContext.prototype.createGain;
    BaseAudioContext.prototype.createGain = function () {
        const gain = createGain.call(this);
        window.__lastGain = gain;
        return gain;
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        window.__sounds.push({
            time: performance.now(),
            encoded: this.buffer ? this.buffer.encoded : -1,
            loop: this.loop,
            gain: window.__lastGain,
        });
        return start.apply(this, args);
    };
    const Original = window.AudioContext;
    // A page the player has not touched yet gets its audio suspended. The
    // browser under the driver counts the page as touched from the start, so
    // the rule is applied here as the browser applies it.
    window.AudioContext = function (...args) {
        const context = new Original(...args);
        context.suspend();
        window.__contexts.push(context);
        return context;
    };
    window.AudioContext.prototype = Original.prototype;
}

function sounds(page) {
    return page.evaluate(() =>
        window.__sounds.map((sound) => ({
            time: sound.time,
            encoded: sound.encoded,
            loop: sound.loop,
            gain: sound.gain ? sound.gain.gain.value : -1,
        })),
    );
}

function contextStates(page) {
    return page.evaluate(() => window.__contexts.map((context) => context.state));
}

// Each file the page decoded, decoded again at the WAV files' rate beside
// each WAV file, and how well each pair matches: their lengths and the
// signal-to-noise ratio of the page's sound to the WAV's, at the best shift.
function compareSounds(wavs, rate, lengthSlack) {
    const context = new OfflineAudioContext(1, 1, rate);
    const decode = (bytes) =>
        window.__decodeAudioData.call(context, bytes.slice(0)).then((buffer) => buffer.getChannelData(0));
    const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)).buffer;
    const text = (bytes, from, to) =>
        String.fromCharCode(...new Uint8Array(bytes.slice(from, to))).replace(/[^ -~]/g, '.');
    const decibels = (reference, heard) => {
        let best = -Infinity;
        for (let shift = -lengthSlack; shift <= lengthSlack; ++shift) {
            let signal = 0;
            let noise = 0;
            for (let i = 0; i < reference.length; ++i) {
                const j = i + shift;
                const error = reference[i] - (j >= 0 && j < heard.length ? heard[j] : 0);
                signal += reference[i] * reference[i];
                noise += error * error;
            }
            best = Math.max(best, 10 * Math.log10(signal / noise));
        }
        return best;
    };
    return Promise.all([
        Promise.all(window.__encoded.map(decode)),
        Promise.all(wavs.map((wav) => decode(bytesOf(wav.base64)))),
    ]).then(([heard, references]) => ({
        formats: window.__encoded.map((bytes) => text(bytes, 0, 4) + ' ' + text(bytes, 28, 36)),
        matches: references.map((reference, i) => ({
            name: wavs[i].name,
            length: reference.length,
            heard: heard.map((samples) => ({length: samples.length, decibels: decibels(reference, samples)})),
        })),
    }));
}

// Checks that the page decoded the WAV files' sounds and nothing else;
// resolves to the name of the WAV file each decoded file is.
async function checkSoundFiles(page) {
    const wavs = readdirSync(soundsFolder)
        .filter((name) => name.endsWith('.wav'))
        .sort()
        .map((name) => ({name, base64: readFileSync(join(soundsFolder, name)).toString('base64')}));
    const {formats, matches} = await page.evaluate(compareSounds, wavs, rate, lengthSlack);
    check(
        formats.length === wavs.length,
        `the page decoded ${formats.length} sounds, not the ${wavs.length} WAV files'`,
    );
    const notOpus = formats.filter((format) => format !== 'OggS OpusHead');
    check(notOpus.length === 0, `the page decoded sounds that are not Ogg Opus: ${notOpus.join(', ')}`);
    const heardAs = [];
    const worst = {decibels: Infinity};
    for (const wav of matches) {
        const best = wav.heard
            .map((heard, index) => ({...heard, index}))
            .filter((heard) => Math.abs(heard.length - wav.length) <= lengthSlack && !(heard.index in heardAs))
            .sort((a, b) => b.decibels - a.decibels)[0];
        check(
            best && best.decibels >= leastMatchDecibels,
            `no sound of the page is ${wav.name}, ${wav.length} samples long: ` +
                wav.heard.map((heard) => `${heard.length} samples, ${heard.decibels.toFixed(1)} dB`).join('; '),
        );
        heardAs[best.index] = wav.name;
        if (best.decibels < worst.decibels) {
            Object.assign(worst, {name: wav.name, decibels: best.decibels});
        }
    }
    console.log(
        `web-sound: the page's ${formats.length} sounds are Ogg Opus, each a WAV file's sound to within ` +
            `${lengthSlack} samples of its length (least alike: ${worst.name}, ${worst.decibels.toFixed(1)} dB)`,
    );
    return heardAs;
}

async function listen(browser, origin) {
    const {page} = await openPage(browser, origin, 'index.html', {beforeLoad: recordAudio});
    await waitForLine(page, 'switched from Credits Controller to Main Menu Controller', 30);
    const heardAs = await checkSoundFiles(page);
    await sleep(300);
    const before = await contextStates(page);
    check(before.length === 1, `the page made ${before.length} audio contexts, not one`);
    check(before[0] === 'suspended', `before any key the audio is ${before[0]}, not waiting`);
    console.log('web-sound: the audio waits for the first key');

    const canvas = await (await page.$('canvas')).boundingBox();
    await page.mouse.move(canvas.x + 400, canvas.y + 300);
    await pressKey(page, 'Space');
    await waitForLine(page, 'before start - exit', 10);
    await sleep(300);
    check((await contextStates(page))[0] === 'running', 'the first key did not start the audio');
    const loops = (await sounds(page)).filter((sound) => sound.loop);
    check(
        loops.length === 1 && heardAs[loops[0].encoded] === 'ambient.wav' && loops[0].gain > 0,
        `the ambient loop is not playing: ${JSON.stringify(loops)}`,
    );
    console.log('web-sound: the first key started the audio and the ambient loop plays');

    const clicked = await page.evaluate(() => performance.now());
    await page.mouse.click(canvas.x + 400, canvas.y + 300, {delay: 80});
    await waitForLine(page, 'pew pew', 5);
    await sleep(200);
    const shots = (await sounds(page)).filter(
        (sound) => sound.time > clicked && heardAs[sound.encoded] === 'shot.wav' && sound.gain > 0,
    );
    check(shots.length === 1, `a click started ${shots.length} shots`);
    console.log(`web-sound: the click started the shot ${(shots[0].time - clicked).toFixed(0)} ms later`);

    await pressKey(page, 'KeyM');
    await sleep(200);
    const muted = await page.evaluate(() => performance.now());
    const mutedLoop = (await sounds(page)).filter((sound) => sound.loop);
    check(mutedLoop[0].gain === 0, `M left the ambient loop at gain ${mutedLoop[0].gain}`);
    await page.mouse.click(canvas.x + 400, canvas.y + 300, {delay: 80});
    await waitForLine(page, 'pew pew', 5, 2);
    await sleep(200);
    const heard = (await sounds(page)).filter((sound) => sound.time > muted && sound.gain > 0);
    check(heard.length === 0, `${heard.length} sounds started while muted`);
    console.log('web-sound: M silenced the loop, and a shot while muted started nothing');

    await pressKey(page, 'KeyM');
    await sleep(200);
    const back = (await sounds(page)).filter((sound) => sound.loop);
    check(back[0].gain > 0, 'M again did not bring the loop back');
    console.log('web-sound: M again brought the loop back');
    const complaints = (await consoleLines(page)).filter((line) => line.kind !== 'log');
    check(complaints.length === 0, `the page complained: ${complaints.map((line) => line.text).join(' / ')}`);
    console.log('web-sound: the page printed no warning or error');
    await page.close();
}

await runPageTest('web-sound', pageFolder, listen);
