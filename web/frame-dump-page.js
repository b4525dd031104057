// Runs frame-dump with the words of the page's query as its arguments, for
// example frame-dump.html?2&150&shot.ppm&--view-only, and keeps for whoever
// drives the page what it printed and the picture it wrote, in
// window.frameDump: done, status (the exit status, or "abort"), stdout and
// stderr (lines), file (the written file, base64) and milliseconds (from the
// start of main to its end).
(function () {
    var args = location.search.substring(1).split('&').filter(Boolean).map(decodeURIComponent);
    var result = (window.frameDump = {done: false, status: null, stdout: [], stderr: [], file: null, milliseconds: null});
    var started = 0;

    function finish(status) {
        result.milliseconds = performance.now() - started;
        result.status = status;
        if (status === 0 && args.length >= 3) {
            var bytes = FS.readFile(args[2]);
            var text = '';
            for (var i = 0; i < bytes.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            }
            result.file = btoa(text);
        }
        result.done = true;
    }

    window.Module = {
        // A copy: newer runtimes put the program's name in front of the
        // array they are given.
        arguments: args.slice(),
        thisProgram: 'frame-dump',
        canvas: hulvaneCanvas(),
        // The sounds are read from the program's files and decoded by the
        // browser when the game loads them, not by the loader beforehand.
        noAudioDecoding: true,
        print: function (text) {
            result.stdout.push(text);
        },
        printErr: function (text) {
            result.stderr.push(text);
        },
        onRuntimeInitialized: function () {
            started = performance.now();
        },
        onExit: finish,
        onAbort: function (what) {
            result.stderr.push(String(what));
            finish('abort');
        },
    };

    hulvaneLoadHudFont(window.Module, function (message) {
        result.stderr.push(message);
        finish('abort');
    });
})();
