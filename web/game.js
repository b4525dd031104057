// The page around the game: what the game prints goes to the browser's
// console, and with ?log in the address to a log panel under the canvas as
// well, which players never see otherwise; when the game ends, by escape or
// by a fatal error, the page says so and the canvas stays as the last frame
// left it. A game the player quit is offered again: the program has ended
// with its runtime and cannot start over in the same page, so playing again
// loads the page again (from the offline cache when the network is gone).
//
// The page replays a demo instead of starting play when its address names a
// committed one (?demo=NAME, from the page's demos/ folder) or when a demo
// file is chosen on the page or dropped onto it. A chosen file comes while
// the game already runs, so the page keeps it for this tab and loads itself
// again to replay it from the start (?demo-file).
//
// A shared run opens the page at #run=TEXT. The text goes to the game as
// its --play argument, as on the desktop, and nowhere else: never into the
// page as markup, and the page asks the network nothing for it (the
// fragment is never sent). The game says whose field the run is on and how
// it ended; then the page offers "Beat it": it keeps the run's field and
// score for the tab (numbers and a date, checked) and loads itself again at
// #beat for a game on that field with the score as the mark to beat.
(function () {
    var log = document.getElementById('log');
    var status = document.getElementById('status');
    var lastLine = '';
    var parameters = new URLSearchParams(location.search);
    var showsLog = parameters.has('log');
    log.hidden = !showsLog;

    function append(text, isError) {
        if (!showsLog) {
            return;
        }
        var line = document.createElement('div');
        line.textContent = text;
        if (isError) {
            line.className = 'error';
        }
        log.appendChild(line);
        log.scrollTop = log.scrollHeight;
    }

    var ended = false;
    var playAgainButton = document.getElementById('play-again');

    // The first reason the game stopped stays: an abort is followed by the
    // error it throws to stop the program.
    function end(text, isFatal) {
        if (ended) {
            return;
        }
        ended = true;
        status.textContent = text;
        status.className = isFatal ? 'fatal' : 'ended';
        document.body.classList.add('ended');
    }

    // After a game the player quit: the button, space or return as on the
    // menu, or a click on the canvas. A new game, not the demo or the run
    // replayed before; a game to beat is played again on its field. The
    // keys are heard before the browser's SDL, which keeps every key from
    // the page even after the game ended.
    function offerToPlayAgain() {
        playAgainButton.hidden = false;
        playAgainButton.focus();
        document.body.classList.add('can-play-again');
    }
    function playAgain() {
        if (!playAgainButton.hidden) {
            history.replaceState(null, '', location.pathname + (showsLog ? '?log' : '') + (beat ? '#beat' : ''));
            location.reload();
        }
    }
    playAgainButton.addEventListener('click', playAgain);
    window.addEventListener('keydown', function (event) {
        if (!playAgainButton.hidden && (event.key === ' ' || event.key === 'Enter') && !event.altKey) {
            event.preventDefault();
            playAgain();
        }
    }, true);

    var runText = location.hash.indexOf('#run=') === 0 ? location.hash : null;
    var beatKey = 'hulvane-beat';
    var beat = null;
    if (location.hash === '#beat') {
        try {
            beat = JSON.parse(sessionStorage.getItem(beatKey));
        } catch (error) {
            beat = null;
        }
        var fieldOk = beat && (/^[0-9]{1,10}$/.test(beat.seed) || /^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(beat.day));
        if (!fieldOk || !/^-?[0-9]{1,10}$/.test(beat.score)) {
            beat = null;
        }
    }
    var beatArguments = null;
    if (beat) {
        beatArguments = (beat.day ? ['--daily', beat.day] : ['--field', beat.seed]).concat(['--beat', beat.score]);
    }
    // What the game said of the run it replayed: whose field, and its end.
    var runField = null;
    var runEnd = null;
    var beatButton = document.getElementById('beat-it');
    beatButton.addEventListener('click', function () {
        var day = /^A run on the day's field of ([0-9]{4}-[0-9]{2}-[0-9]{2})$/.exec(runField || '');
        sessionStorage.setItem(beatKey, JSON.stringify(day ? {day: day[1], score: runEnd[2]} : {seed: runEnd[1], score: runEnd[2]}));
        history.replaceState(null, '', location.pathname + location.search + '#beat');
        location.reload();
    });

    // The game's own lines about a run; each only ever reaches textContent.
    function heard(text) {
        if (runText && text.indexOf('A run on ') === 0) {
            runField = text;
            status.textContent = 'Replaying ' + text.charAt(0).toLowerCase() + text.slice(1) + '.';
        }
        var finished = /^the run ended: seed ([0-9]+) frames [0-9]+ score (-?[0-9]+)$/.exec(text);
        if (runText && finished) {
            runEnd = finished;
        }
        if (/^(You beat it|Not beaten): /.test(text)) {
            status.textContent = text;
        }
        if (text.indexOf('Share this run: ') === 0) {
            var link = text.slice('Share this run: '.length);
            document.getElementById('share-link').value = link;
            document.getElementById('share').hidden = false;
            if (navigator.clipboard) {
                navigator.clipboard.writeText(link).catch(function () {});
            }
        }
    }

    var demoFileKey = 'hulvane-demo-file';
    var demoName = parameters.get('demo');
    var demoPath = null;
    var demoBytes = null;
    if (demoName !== null && /^[a-z0-9-]+$/.test(demoName)) {
        demoPath = '/demos/' + demoName + '.demo';
        demoBytes = fetch('demos/' + demoName + '.demo').then(function (response) {
            if (!response.ok) {
                throw new Error('no demo ' + demoName + ' (' + response.status + ')');
            }
            return response.arrayBuffer();
        });
    } else if (parameters.has('demo-file') && sessionStorage.getItem(demoFileKey) !== null) {
        demoPath = '/demos/chosen.demo';
        var text = atob(sessionStorage.getItem(demoFileKey));
        var chosen = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) {
            chosen[i] = text.charCodeAt(i);
        }
        demoBytes = Promise.resolve(chosen.buffer);
    }

    // Keeps a chosen demo for the tab and loads the page again to replay it.
    function replayFile(file) {
        var reader = new FileReader();
        reader.onload = function () {
            var bytes = new Uint8Array(reader.result);
            var text = '';
            for (var i = 0; i < bytes.length; ++i) {
                text += String.fromCharCode(bytes[i]);
            }
            try {
                sessionStorage.setItem(demoFileKey, btoa(text));
            } catch (error) {
                status.textContent = 'The demo ' + file.name + ' is too large for the page to keep.';
                status.className = 'fatal';
                return;
            }
            location.search = showsLog ? '?demo-file&log' : '?demo-file';
        };
        reader.readAsArrayBuffer(file);
    }
    var picker = document.getElementById('demo-file');
    picker.addEventListener('change', function () {
        if (picker.files.length > 0) {
            replayFile(picker.files[0]);
        }
    });
    document.addEventListener('dragover', function (event) {
        event.preventDefault();
    });
    document.addEventListener('drop', function (event) {
        event.preventDefault();
        if (event.dataTransfer.files.length > 0) {
            replayFile(event.dataTransfer.files[0]);
        }
    });

    window.Module = {
        // The game reads the demo as the desktop's --play does.
        arguments: runText ? ['--play', runText] : demoPath ? ['--play', demoPath] : beatArguments || [],
        canvas: hulvaneCanvas(),
        // A click on the canvas asks for pointer lock, so that the mouse turns
        // the view without the pointer leaving the canvas. Without the lock
        // the game still turns by the pointer's motion over the canvas.
        elementPointerLock: true,
        // The sounds are read from the program's files and decoded by the
        // browser when the game loads them, not by the loader beforehand.
        noAudioDecoding: true,
        print: function (text) {
            console.log(text);
            append(text, false);
            lastLine = text;
            heard(text);
        },
        printErr: function (text) {
            console.error(text);
            append(text, true);
        },
        onRuntimeInitialized: function () {
            if (runText) {
                return;
            }
            var steer = 'Click the canvas to steer with the mouse. P pauses; escape first lets the mouse ' +
                'go, which pauses too, and quits once the mouse is free.';
            status.textContent = beat ? 'Beat ' + beat.score + ' on the same field. ' + steer : steer;
        },
        onExit: function (code) {
            if (code === 0 && runField && runEnd) {
                end(runField + ': it scored ' + runEnd[2] + '. Beat it?', false);
                beatButton.hidden = false;
                return;
            }
            end(code === 0 ? lastLine : 'The game ended with status ' + code + '.', code !== 0);
            if (code === 0) {
                offerToPlayAgain();
            }
        },
        // A fatal message is the game's last line before it aborts.
        onAbort: function (what) {
            end('The game stopped: ' + (lastLine || what), true);
        },
    };

    // A fault in the program itself (a trap) arrives as an uncaught error.
    window.addEventListener('error', function (event) {
        append(String(event.message), true);
        end('The game stopped: ' + event.message, true);
    });

    // F11, Alt+Enter or the button: the stage, and the canvas in it, fill
    // the screen (canvas-fit.js places the canvas there), and the same again,
    // or escape, brings it back. A switch the browser refuses says so in the
    // log and play goes on in the page.
    var canvas = window.Module.canvas;
    var stage = document.getElementById('stage');
    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return;
        }
        stage.requestFullscreen().catch(function (error) {
            window.Module.print('cannot switch to full screen, playing on in the window: ' + error.message);
        });
    }
    document.addEventListener('keydown', function (event) {
        if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
            event.preventDefault();
            toggleFullScreen();
        }
    }, true);
    document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
    // The game hears of the page's losing the focus from the window; the
    // canvas losing it to the rest of the page is the same to the player.
    // The browser's SDL keeps a click from focusing the canvas.
    canvas.addEventListener('mousedown', function () {
        canvas.focus();
    });
    canvas.addEventListener('click', playAgain);
    canvas.addEventListener('blur', function () {
        window.dispatchEvent(new FocusEvent('blur'));
    });
    if (demoBytes) {
        window.Module.preRun = [
            function () {
                window.Module.addRunDependency('demo');
                demoBytes.then(
                    function (bytes) {
                        window.Module.FS_createPath('/', 'demos', true, true);
                        window.Module.FS_createDataFile('/demos', demoPath.slice(7), new Uint8Array(bytes), true,
                                                        false, false);
                        window.Module.removeRunDependency('demo');
                    },
                    function (error) {
                        append(String(error), true);
                        end('The demo cannot be replayed: ' + error.message, true);
                    });
            },
        ];
    }

    hulvaneLoadHudFont(window.Module, function (message) {
        append(message, true);
        end('The game cannot start: ' + message, true);
    });
})();
