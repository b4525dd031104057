// Once the page has loaded, its service worker keeps the page's files for
// playing offline. A browser without service workers (or a page not served
// over a secure origin) plays on as before, online only.
(function () {
    if (!('serviceWorker' in navigator)) {
        return;
    }
    window.addEventListener('load', function () {
        navigator.serviceWorker.register('service-worker.js').catch(function (error) {
            console.warn('The game will not play offline: ' + error);
        });
    });
})();
