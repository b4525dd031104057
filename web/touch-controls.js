// The game on a touch screen: the left third of the canvas is a stick for
// walking (push up to walk forward, down to walk back), a drag anywhere else
// turns, the round buttons fire and pause, a tap elsewhere is a click (it
// starts a game from the menu and the game-over screen), and the corner
// button fills the screen in landscape. The controls are drawn by the page
// over the canvas, translucent; the game's own pixels are never touched.
// They show at the first touch and hide as soon as a key, the mouse or a
// gamepad is used. Touches never reach the game as mouse events and never
// ask for the pointer lock: the page hands the game what they stand for
// through hulvaneTouch, as the keys and the mouse would give it.
(function () {
    var stage = document.getElementById('stage');
    var canvas = document.getElementById('canvas');
    var stickBase = document.getElementById('touch-stick');
    var stickKnob = document.getElementById('touch-knob');
    var buttons = {
        fire: document.getElementById('touch-fire'),
        pause: document.getElementById('touch-pause'),
        full: document.getElementById('touch-full-screen'),
    };

    // hulvaneTouch's kinds (KROWBTouchQueue).
    var WALK_FORWARD = 0, WALK_BACK = 1, SHOOT = 2, PAUSE = 3, TURN = 4;
    // How far the stick must be pushed, in CSS pixels, to walk.
    var STICK_THRESHOLD = 20;
    var STICK_RADIUS = 50;
    // Canvas pixels of turn for a canvas pixel of drag: a drag across the
    // whole canvas turns the view by 200 degrees.
    var TURN_SENSITIVITY = 1.0;
    // A touch that moves less than this and lifts within TAP_MILLISECONDS
    // is a tap.
    var TAP_DISTANCE = 12;
    var TAP_MILLISECONDS = 300;

    function send(kind, value) {
        if (window.Module && typeof window.Module._hulvaneTouch === 'function') {
            window.Module._hulvaneTouch(kind, value);
        }
    }

    // What each finger does, by its identifier.
    var fingers = {};
    var walking = 0;

    function setWalk(direction) {
        if (direction === walking) {
            return;
        }
        if (walking === 1) {
            send(WALK_FORWARD, 0);
        } else if (walking === -1) {
            send(WALK_BACK, 0);
        }
        walking = direction;
        if (walking === 1) {
            send(WALK_FORWARD, 1);
        } else if (walking === -1) {
            send(WALK_BACK, 1);
        }
    }

    function placeKnob(dx, dy) {
        var length = Math.sqrt(dx * dx + dy * dy);
        var scale = length > STICK_RADIUS ? STICK_RADIUS / length : 1;
        stickKnob.style.transform = 'translate(' + dx * scale + 'px, ' + dy * scale + 'px)';
    }

    function show() {
        document.body.classList.add('touching');
    }

    function hide() {
        if (!document.body.classList.contains('touching')) {
            return;
        }
        document.body.classList.remove('touching');
        setWalk(0);
        fingers = {};
    }

    // A finger is wider than a pointer: a button takes touches a little
    // beyond its edge.
    var BUTTON_SLACK = 16;

    function within(element, touch) {
        var box = element.getBoundingClientRect();
        return touch.clientX >= box.left - BUTTON_SLACK && touch.clientX < box.right + BUTTON_SLACK &&
            touch.clientY >= box.top - BUTTON_SLACK && touch.clientY < box.bottom + BUTTON_SLACK;
    }

    function toggleFullScreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return;
        }
        stage.requestFullscreen().then(function () {
            if (screen.orientation && screen.orientation.lock) {
                return screen.orientation.lock('landscape').catch(function () {});
            }
        }).catch(function (error) {
            window.Module.print('cannot switch to full screen, playing on in the window: ' + error.message);
        });
    }

    function start(touch) {
        var box = canvas.getBoundingClientRect();
        var finger = {x: touch.clientX, y: touch.clientY, time: performance.now(), moved: 0};
        if (within(buttons.fire, touch)) {
            finger.role = 'fire';
            send(SHOOT, 0);
        } else if (within(buttons.pause, touch)) {
            finger.role = 'pause';
            send(PAUSE, 0);
        } else if (within(buttons.full, touch)) {
            // The page may fill the screen only at the end of a tap.
            finger.role = 'full';
        } else if (touch.clientX < box.left + box.width / 3) {
            finger.role = 'stick';
            stickBase.style.left = touch.clientX - stage.getBoundingClientRect().left + 'px';
            stickBase.style.top = touch.clientY - stage.getBoundingClientRect().top + 'px';
            stickBase.classList.add('held');
            placeKnob(0, 0);
        } else {
            finger.role = 'turn';
        }
        fingers[touch.identifier] = finger;
    }

    function move(touch) {
        var finger = fingers[touch.identifier];
        if (!finger) {
            return;
        }
        var dx = touch.clientX - finger.x;
        var dy = touch.clientY - finger.y;
        if (finger.role === 'stick') {
            placeKnob(dx, dy);
            setWalk(dy < -STICK_THRESHOLD ? 1 : dy > STICK_THRESHOLD ? -1 : 0);
            return;
        }
        if (finger.role === 'turn') {
            var box = canvas.getBoundingClientRect();
            // Hundredths of a canvas pixel; the game carries what is left of
            // a pixel to the next drag.
            send(TURN, Math.round(dx * (canvas.width / box.width) * TURN_SENSITIVITY * 100));
            finger.moved += Math.abs(dx) + Math.abs(dy);
            finger.x = touch.clientX;
            finger.y = touch.clientY;
        }
    }

    function end(touch) {
        var finger = fingers[touch.identifier];
        delete fingers[touch.identifier];
        if (!finger) {
            return;
        }
        if (finger.role === 'stick') {
            setWalk(0);
            placeKnob(0, 0);
            stickBase.classList.remove('held');
        } else if (finger.role === 'full' && within(buttons.full, touch)) {
            toggleFullScreen();
        } else if (finger.role === 'turn' && finger.moved < TAP_DISTANCE &&
                   performance.now() - finger.time < TAP_MILLISECONDS) {
            send(SHOOT, 0);
        }
    }

    // Touches on the stage are the controls' alone: taken before the game's
    // SDL, which would make them mouse clicks and motion, and before the
    // browser, which would scroll, zoom or focus elsewhere.
    function onTouch(event) {
        if (!stage.contains(event.target)) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        var touches = event.changedTouches;
        for (var i = 0; i < touches.length; ++i) {
            if (event.type === 'touchstart') {
                show();
                start(touches[i]);
            } else if (event.type === 'touchmove') {
                move(touches[i]);
            } else {
                end(touches[i]);
            }
        }
    }
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
        window.addEventListener(type, onTouch, {capture: true, passive: false});
    });

    // A key, the mouse or a gamepad: the player has other hands now.
    window.addEventListener('keydown', function (event) {
        if (event.isTrusted) {
            hide();
        }
    }, true);
    ['mousedown', 'mousemove'].forEach(function (type) {
        window.addEventListener(type, function (event) {
            // A touch screen's own compatibility events carry no motion.
            if (event.isTrusted && (type === 'mousedown' || event.movementX || event.movementY) &&
                !(event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents)) {
                hide();
            }
        }, true);
    });
    window.addEventListener('gamepadconnected', hide);
})();
