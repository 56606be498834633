/*
 * Hands an exported file from the Emscripten file system to the browser page.
 */
#include "lab/ExportDelivery.h"

#include <emscripten/emscripten.h>

void deliverExport(const std::string& path)
{
    // The page's window.pendulumDownload(name, type, bytes), else a link the page never shows.
    EM_ASM({
        const path = UTF8ToString($0);
        const name = path.substring(path.lastIndexOf('/') + 1);
        const type = name.endsWith('.png') ? 'image/png' : name.endsWith('.csv') ? 'text/csv'
                                                                                : 'application/octet-stream';
        const bytes = FS.readFile(path);
        if (typeof window === 'undefined')
            return;
        if (window.pendulumDownload) {
            // The page's own handler receives the name, the type and the bytes. Without one, a
            // temporary link starts the download, and its URL is revoked a second later.
            window.pendulumDownload(name, type, bytes);
            return;
        }
        const url = URL.createObjectURL(new Blob([bytes], {type: type}));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
    }, path.c_str());
}
