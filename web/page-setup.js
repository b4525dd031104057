// What both pages (the game's and frame-dump's) set up before the program
// starts: the HUD font and the canvas.

// The game opens its HUD font as "./data/fonts/ChelseaMarket-Regular.ttf",
// once it has checked that the file is there. The browser's SDL_ttf never
// reads the file: it draws with the page's font whose family name is the
// normalised path, and with a serif face when the page has none. So the page
// fetches the file once, makes it a web font of that name and puts it into
// the program's files, and the game starts only once both are done.
function hulvaneLoadHudFont(module, onError) {
    var path = 'data/fonts/ChelseaMarket-Regular.ttf';
    // Fetched at once, alongside the game's own files.
    var loaded = fetch(path)
        .then(function (response) {
            if (!response.ok) {
                throw new Error(response.status + ' ' + response.statusText);
            }
            return response.arrayBuffer();
        })
        .then(function (bytes) {
            var file = new Uint8Array(bytes.slice(0));
            return new FontFace(path, bytes).load().then(function (face) {
                return {face: face, file: file};
            });
        });
    module.preRun = [].concat(module.preRun || [], function () {
        module.addRunDependency('hud-font');
        loaded.then(
            function (font) {
                document.fonts.add(font.face);
                module.FS_createPath('/', 'data/fonts', true, true);
                module.FS_createDataFile('/data/fonts', 'ChelseaMarket-Regular.ttf', font.file, true, false, false);
                module.removeRunDependency('hud-font');
            },
            function (error) {
                onError('cannot load the HUD font ' + path + ': ' + error);
            });
    });
}

// The page's canvas, its 2D context made first and kept in the computer's
// memory rather than the graphics card's: the browser's SDL reads the whole
// canvas back every frame (to lock the screen surface), which costs several
// milliseconds a frame from a canvas on the graphics card.
function hulvaneCanvas() {
    var canvas = document.getElementById('canvas');
    canvas.getContext('2d', {willReadFrequently: true});
    return canvas;
}
