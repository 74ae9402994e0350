// The browser build links SDL2_mixer itself (a WebAssembly library has no run-time loading): nothing
// to forward.
