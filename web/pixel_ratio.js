// Linked into the browser build: the canvas's pixel ratio as the page allows it (page.js caps the
// device's own where the frame cost demands), in place of emscripten's plain devicePixelRatio that
// SDL reads.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module.fhPixelRatio) return Module.fhPixelRatio();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
