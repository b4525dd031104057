// The page around the game: what the game prints goes to the browser's
// console and to the log panel under the canvas; when the game ends, by
// escape or by a fatal error, the page says so and the canvas stays as the
// last frame left it.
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

    window.Module = {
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

    hulvaneLoadHudFont(window.Module, function (message) {
        append(message, true);
        end('The game cannot start: ' + message, true);
    });
})();
