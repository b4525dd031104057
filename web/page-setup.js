// What both pages (the game's and frame-dump's) set up before the program
// starts: the HUD font and the canvas.

// The game opens its HUD font as "./data/fonts/ChelseaMarket-Regular.ttf".
// The browser's SDL_ttf never reads that file: it draws with the page's font
// whose family name is the normalised path, and with a serif face when the
// page has none. So the page loads the same file as a web font of that name,
// and the game starts only once it is there.
function hulvaneLoadHudFont(module, onError) {
    var path = 'data/fonts/ChelseaMarket-Regular.ttf';
    // Fetched at once, alongside the game's own files.
    var loaded = new FontFace(path, 'url(' + path + ')').load();
    module.preRun = [].concat(module.preRun || [], function () {
        module.addRunDependency('hud-font');
        loaded.then(
            function (face) {
                document.fonts.add(face);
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
