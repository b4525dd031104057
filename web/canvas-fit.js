// The canvas as large as the page's window allows, or the screen in full
// screen: the 800 by 600 frame at the largest size of its 4:3 shape that
// fits, centred, as the desktop shows it in a window of any size. By a whole
// multiple of the screen's own pixels when one fits, so that every frame
// pixel is a square of them; by fractions when none does, or when the
// game's fill setting asks for it (the game says so through
// Module.onFillChanged). The browser scales the canvas without smoothing.
// The canvas element itself is the frame's box, never letterboxed inside a
// larger element, because the browser's SDL maps the pointer into the frame
// by the canvas's box: a point over the picture is the frame pixel under it.
(function () {
    var stage = document.getElementById('stage');
    var canvas = document.getElementById('canvas');
    var frameWidth = canvas.width;
    var frameHeight = canvas.height;
    var fill = false;

    // The desktop's rule, in the screen's own pixels.
    function place(width, height) {
        var multiple = Math.min(Math.floor(width / frameWidth), Math.floor(height / frameHeight));
        var box = {};
        if (multiple >= 1 && !fill) {
            box.width = frameWidth * multiple;
            box.height = frameHeight * multiple;
        } else {
            box.width = Math.min(width, Math.floor(height * frameWidth / frameHeight));
            box.height = Math.floor(box.width * frameHeight / frameWidth);
        }
        box.x = Math.floor((width - box.width) / 2);
        box.y = Math.floor((height - box.height) / 2);
        return box;
    }

    function fit() {
        layOut();
        // The canvas's new size may have brought the page's scrollbar or
        // taken it away, which changes the room the page has: once more.
        if (document.fullscreenElement !== stage && document.documentElement.clientWidth !== laidOutWidth) {
            layOut();
        }
    }

    var laidOutWidth = 0;
    function layOut() {
        var ratio = window.devicePixelRatio || 1;
        var fullScreen = document.fullscreenElement === stage;
        var width = fullScreen ? stage.clientWidth : document.documentElement.clientWidth;
        laidOutWidth = width;
        var height = fullScreen ? stage.clientHeight : window.innerHeight;
        var box = place(Math.floor(width * ratio), Math.floor(height * ratio));
        // In full screen the stage is the screen and the canvas sits in its
        // middle; in the page the stage is the canvas's box, in the middle
        // of the window, and the rest of the page follows below. The
        // canvas's own style is the browser SDL's, which clears its size
        // when the game sets its video mode: the size goes by the stage.
        stage.style.setProperty('--canvas-width', box.width / ratio + 'px');
        stage.style.setProperty('--canvas-height', box.height / ratio + 'px');
        stage.style.setProperty('--canvas-x', fullScreen ? box.x / ratio + 'px' : '0px');
        stage.style.setProperty('--canvas-y', fullScreen ? box.y / ratio + 'px' : '0px');
        // At whole screen pixels: a box half a pixel off would be resampled.
        stage.style.width = box.width / ratio + 'px';
        stage.style.marginLeft = box.x / ratio + 'px';
        stage.style.marginTop = box.y / ratio + 'px';
    }

    window.Module.onFillChanged = function (fills) {
        fill = fills;
        fit();
    };
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    fit();
})();
