// The page around the game: what the game prints goes to the browser's
// console and to the log panel under the canvas; when the game ends, by
// escape or by a fatal error, the page says so and the canvas stays as the
// last frame left it.
//
// The page replays a demo instead of starting play when its address names a
// committed one (?demo=NAME, from the page's demos/ folder) or when a demo
// file is chosen on the page or dropped onto it. A chosen file comes while
// the game already runs, so the page keeps it for this tab and loads itself
// again to replay it from the start (?demo-file).
(function () {
    var log = document.getElementById('log');
    var status = document.getElementById('status');
    var lastLine = '';

    function append(text, isError) {
        var line = document.createElement('div');
        line.textContent = text;
        if (isError) {
            line.className = 'error';
        }
        log.appendChild(line);
        log.scrollTop = log.scrollHeight;
    }

    var ended = false;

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

    var demoFileKey = 'hulvane-demo-file';
    var parameters = new URLSearchParams(location.search);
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
            location.search = '?demo-file';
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
        arguments: demoPath ? ['--play', demoPath] : [],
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
        },
        printErr: function (text) {
            console.error(text);
            append(text, true);
        },
        onRuntimeInitialized: function () {
            status.textContent = 'Click the canvas to steer with the mouse; P pauses, escape quits.';
        },
        onExit: function (code) {
            end(code === 0 ? lastLine : 'The game ended with status ' + code + '.', code !== 0);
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

    // F11, Alt+Enter or the button: the canvas fills the screen, and the
    // same again, or escape, brings it back. A switch the browser refuses
    // says so in the log and play goes on in the page.
    var canvas = window.Module.canvas;
    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return;
        }
        canvas.requestFullscreen().catch(function (error) {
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
