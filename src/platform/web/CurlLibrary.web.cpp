// The browser build speaks through fetch in place of libcurl: nothing to forward.
