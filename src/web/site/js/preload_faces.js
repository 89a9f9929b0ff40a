// Starts fetching the two faces as soon as the page is read, in the one way this page may fetch
// them: as font files where it has an origin of its own, else (a sandboxed frame, a file: address,
// to which the browser refuses font files) as the script that carries them. A classic script of
// its own, run before the page's script arrives; js/main.js makes the same choice and loads what
// this asked for.
(() => {
  const fontFilesRefused = self.origin === 'null' || location.protocol === 'file:';
  const wanted = fontFilesRefused
    ? [{ href: 'js/face_files.js', as: 'script' }]
    : [
        { href: 'fonts/tidora-pop.woff2', as: 'font', type: 'font/woff2' },
        { href: 'fonts/tidora-gothic.woff2', as: 'font', type: 'font/woff2' },
      ];
  for (const { href, as, type } of wanted) {
    const link = document.createElement('link');
    link.rel = 'preload';
    link.href = href;
    link.as = as;
    if (type) {
      link.type = type;
      link.crossOrigin = 'anonymous';
    }
    document.head.append(link);
  }
})();
