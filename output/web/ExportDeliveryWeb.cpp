#include "output/ExportDelivery.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

namespace {

// The toolchain's in-memory file system starts with the file-creation mask 0777, which gives
// every new file (the exports are made through mkstemp and then given the usual mode) no
// permissions at all, so that it cannot be read back for the download. The desktop's usual mask.
const bool usualMask = [] {
    umask(022);
    return true;
}();

}  // namespace

void deliverExport(const std::string& path)
{
    // The page's window.pendulumDownload(name, type, bytes), else a link the page never shows.
    EM_ASM({
        const path = UTF8ToString($0);
        const name = path.substring(path.lastIndexOf('/') + 1);
        const type = name.endsWith('.png') ? 'image/png' : name.endsWith('.csv') ? 'text/csv'
                                                                                : 'application/octet-stream';
        if (typeof window === 'undefined')
            return;
        let bytes;
        try {
            bytes = FS.readFile(path);
        } catch (e) {
            console.error('Cannot hand ' + path + ' to the browser: error ' + e.errno + ' in ' + FS.cwd() + ' holding ' + FS.readdir('.').join(' '));
            return;
        }
        if (window.pendulumDownload) {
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
