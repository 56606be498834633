#include "engine/platform/X11QuestionBox.h"

#include "engine/platform/QuestionBoxLayout.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

// Fonts tried in order; the core "fixed" font is on every X server, the others look nicer.
const char* const fontCandidates[] = {
    "-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1",
    "-misc-fixed-medium-r-semicondensed--13-*-*-*-*-*-iso8859-1",
    "fixed",
};

// The box must never take the process down over a failed request (for instance a focus
// change that races the window manager), so protocol errors are swallowed while it is open.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

enum Button { NoButton = -1, YesButton = 0, NoAnswerButton = 1 };

struct Palette {
    unsigned long content;       // message area
    unsigned long strip;         // button band
    unsigned long stripLine;
    unsigned long text;
    unsigned long buttonFace;
    unsigned long buttonBorder;
    unsigned long hoverFace;
    unsigned long pressedFace;
    unsigned long accent;        // focus ring and hovered border
    unsigned long iconFill;
    unsigned long iconEdge;
    unsigned long iconMark;
};

std::vector<std::string> splitLines(const char* text)
{
    std::vector<std::string> lines;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    lines.push_back(current);
    return lines;
}

class X11QuestionBox {
public:
    X11QuestionBox(Display* display, const char* caption, const char* text);
    ~X11QuestionBox();
    X11QuestionBox(const X11QuestionBox&) = delete;
    X11QuestionBox& operator=(const X11QuestionBox&) = delete;

    // Shows the box and waits for the answer.
    bool run();

private:
    // Each returns the answer once the event gives one.
    std::optional<bool> handle(const XEvent& event);
    // Map and expose: take the keyboard, draw.
    void onExposed(const XEvent& event);
    // Key press, key release and loss of focus.
    std::optional<bool> onKey(const XEvent& event);
    // Button press and release, and the pointer moving over the buttons or leaving the box.
    std::optional<bool> onButton(const XEvent& event);

    void loadFont();
    void measureText();
    unsigned long colour(unsigned short r, unsigned short g, unsigned short b, unsigned long fallback);
    void makePalette();
    void createWindow(const char* caption);
    void describeWindow(const char* caption, int x, int y);

    void draw();
    void drawIcon(int x, int y);
    void drawButton(int which, const BoxRect& r, const char* label);
    int buttonAt(int x, int y) const;

    Display* display;
    int screen;
    Window window = 0;
    GC gc = nullptr;
    XFontStruct* font = nullptr;
    bool fontLoaded = false;     // loaded by us (XFreeFont) rather than queried (XFreeFontInfo)
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Palette palette{};

    std::vector<std::string> lines;
    int ascent = 10;
    int descent = 3;
    int textWidth = 0;
    int width = 0;
    int height = 0;

    int focused = YesButton;
    int hovered = NoButton;
    int pressed = NoButton;
    // An answering key takes effect when it is released, so the release still reaches this
    // window rather than whatever gets the focus after it (a key left down there would repeat).
    unsigned int answerKeycode = 0;
    bool pendingAnswer = false;
};

X11QuestionBox::X11QuestionBox(Display* display, const char* caption, const char* text)
    : display(display), screen(DefaultScreen(display)), lines(splitLines(text))
{
    loadFont();
    measureText();
    makePalette();
    createWindow(caption);
}

X11QuestionBox::~X11QuestionBox()
{
    if (gc)
        XFreeGC(display, gc);
    if (window)
        XDestroyWindow(display, window);
    if (font) {
        if (fontLoaded)
            XFreeFont(display, font);
        else
            XFreeFontInfo(nullptr, font, 0);
    }
}

void X11QuestionBox::loadFont()
{
    for (const char* name : fontCandidates) {
        font = XLoadQueryFont(display, name);
        if (font) {
            fontLoaded = true;
            return;
        }
    }
    // Without any named font the default GC's font still draws; ask it for its metrics.
    font = XQueryFont(display, XGContextFromGC(DefaultGC(display, screen)));
}

void X11QuestionBox::measureText()
{
    if (font) {
        ascent = font->ascent;
        descent = font->descent;
    }
    textWidth = 0;
    for (const std::string& line : lines) {
        // Rough width of the server's default 6-pixel cell font when no metrics are known.
        const int w = font ? XTextWidth(font, line.c_str(), static_cast<int>(line.size()))
                           : 6 * static_cast<int>(line.size());
        textWidth = std::max(textWidth, w);
    }
    const BoxSize size = boxSizeFor(textWidth, static_cast<int>(lines.size()) * (ascent + descent));
    width = size.width;
    height = size.height;
}

unsigned long X11QuestionBox::colour(unsigned short r, unsigned short g, unsigned short b,
                                     unsigned long fallback)
{
    XColor c{};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, screen), &c))
        return c.pixel;
    return fallback;
}

void X11QuestionBox::makePalette()
{
    const unsigned long black = BlackPixel(display, screen);
    const unsigned long white = WhitePixel(display, screen);
    palette.content = colour(255, 255, 255, white);
    palette.strip = colour(240, 240, 240, white);
    palette.stripLine = colour(223, 223, 223, black);
    palette.text = colour(0, 0, 0, black);
    palette.buttonFace = colour(225, 225, 225, white);
    palette.buttonBorder = colour(173, 173, 173, black);
    palette.hoverFace = colour(229, 241, 251, white);
    palette.pressedFace = colour(204, 228, 247, white);
    palette.accent = colour(0, 120, 215, black);
    palette.iconFill = colour(30, 100, 200, black);
    palette.iconEdge = colour(20, 70, 150, black);
    palette.iconMark = colour(255, 255, 255, white);
}

void X11QuestionBox::createWindow(const char* caption)
{
    const Window root = RootWindow(display, screen);
    const int x = std::max(0, (DisplayWidth(display, screen) - width) / 2);
    const int y = std::max(0, (DisplayHeight(display, screen) - height) / 2);

    XSetWindowAttributes attributes{};
    attributes.background_pixel = palette.content;
    attributes.border_pixel = palette.buttonBorder;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask
                          | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask
                          | StructureNotifyMask | FocusChangeMask;
    window = XCreateWindow(display, root, x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 1, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);

    gc = XCreateGC(display, window, 0, nullptr);
    if (font && fontLoaded)
        XSetFont(display, gc, font->fid);

    describeWindow(caption, x, y);
    // Keep the answer-less ways out of the box (the close button) inside our event loop.
    wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &wmDeleteWindow, 1);
}

void X11QuestionBox::describeWindow(const char* caption, int x, int y)
{
    // Title, class and client machine in one go; the hints pin the size and ask for our position.
    XTextProperty title{};
    char* titleText = const_cast<char*>(caption);
    XStringListToTextProperty(&titleText, 1, &title);
    XSizeHints* sizeHints = XAllocSizeHints();
    sizeHints->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    sizeHints->x = x;
    sizeHints->y = y;
    sizeHints->width = sizeHints->min_width = sizeHints->max_width = width;
    sizeHints->height = sizeHints->min_height = sizeHints->max_height = height;
    XWMHints* wmHints = XAllocWMHints();
    wmHints->flags = InputHint | StateHint;
    wmHints->input = True;
    wmHints->initial_state = NormalState;
    XClassHint* classHint = XAllocClassHint();
    char resName[] = "vantor";
    char resClass[] = "Vantor";
    classHint->res_name = resName;
    classHint->res_class = resClass;
    XSetWMProperties(display, window, &title, &title, nullptr, 0, sizeHints, wmHints, classHint);
    XFree(title.value);
    XFree(sizeHints);
    XFree(wmHints);
    XFree(classHint);

    // The same title as UTF-8 for desktops that prefer it, plus the dialog type and our pid.
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(caption),
                    static_cast<int>(std::char_traits<char>::length(caption)));
    const Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialogType), 1);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

int X11QuestionBox::buttonAt(int x, int y) const
{
    if (yesButtonRect(width, height).contains(x, y))
        return YesButton;
    if (noButtonRect(width, height).contains(x, y))
        return NoAnswerButton;
    return NoButton;
}

void X11QuestionBox::drawIcon(int x, int y)
{
    using namespace boxlayout;
    const int size = iconSize;

    // The blue disc with a darker rim.
    XSetForeground(display, gc, palette.iconFill);
    XFillArc(display, window, gc, x, y, size, size, 0, 360 * 64);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XSetForeground(display, gc, palette.iconEdge);
    XDrawArc(display, window, gc, x, y, size - 1, size - 1, 0, 360 * 64);

    // The white question mark: a hook over the top, a short stem and a dot.
    const int cx = x + size / 2;
    const int hookRadius = size / 6;
    const int hookTop = y + size / 5;
    XSetForeground(display, gc, palette.iconMark);
    XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
    // From the left (160 degrees) over the top and round to the lower right (-60 degrees).
    XDrawArc(display, window, gc, cx - hookRadius, hookTop, 2 * hookRadius, 2 * hookRadius,
             -60 * 64, 220 * 64);
    const int hookEndX = cx + hookRadius / 2;
    const int hookEndY = hookTop + hookRadius + (hookRadius * 87) / 100;
    const int stemBottom = hookTop + 2 * hookRadius + size / 8;
    XDrawLine(display, window, gc, hookEndX, hookEndY, cx, hookEndY + 3);
    XDrawLine(display, window, gc, cx, hookEndY + 3, cx, stemBottom);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    const int dot = 5;
    XFillArc(display, window, gc, cx - dot / 2, stemBottom + 4, dot, dot, 0, 360 * 64);
}

void X11QuestionBox::drawButton(int which, const BoxRect& r, const char* label)
{
    unsigned long face = palette.buttonFace;
    if (pressed == which && hovered == which)
        face = palette.pressedFace;
    else if (hovered == which)
        face = palette.hoverFace;
    XSetForeground(display, gc, face);
    XFillRectangle(display, window, gc, r.x, r.y, static_cast<unsigned>(r.width),
                   static_cast<unsigned>(r.height));

    // Border: plain grey, the accent colour when hovered, and doubled when focused.
    const bool accented = hovered == which || focused == which;
    XSetForeground(display, gc, accented ? palette.accent : palette.buttonBorder);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XDrawRectangle(display, window, gc, r.x, r.y, static_cast<unsigned>(r.width - 1),
                   static_cast<unsigned>(r.height - 1));
    if (focused == which) {
        XDrawRectangle(display, window, gc, r.x + 1, r.y + 1, static_cast<unsigned>(r.width - 3),
                       static_cast<unsigned>(r.height - 3));
        // The dotted keyboard-focus ring inside the button.
        XSetForeground(display, gc, palette.text);
        XSetLineAttributes(display, gc, 1, LineOnOffDash, CapButt, JoinMiter);
        const char dashes[] = {1, 1};
        XSetDashes(display, gc, 0, dashes, 2);
        XDrawRectangle(display, window, gc, r.x + 4, r.y + 4, static_cast<unsigned>(r.width - 9),
                       static_cast<unsigned>(r.height - 9));
        XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    }

    const int length = static_cast<int>(std::char_traits<char>::length(label));
    const int labelWidth = font ? XTextWidth(font, label, length) : 6 * length;
    XSetForeground(display, gc, palette.text);
    XDrawString(display, window, gc, r.x + (r.width - labelWidth) / 2,
                r.y + (r.height + ascent - descent) / 2, label, length);
}

void X11QuestionBox::draw()
{
    using namespace boxlayout;

    // Message area and the button strip beneath it.
    XSetForeground(display, gc, palette.content);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height - stripHeight));
    XSetForeground(display, gc, palette.strip);
    XFillRectangle(display, window, gc, 0, height - stripHeight, static_cast<unsigned>(width),
                   static_cast<unsigned>(stripHeight));
    XSetForeground(display, gc, palette.stripLine);
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XDrawLine(display, window, gc, 0, height - stripHeight, width, height - stripHeight);

    const int contentHeight = height - stripHeight;
    drawIcon(margin, (contentHeight - iconSize) / 2);

    // The message, centred vertically beside the icon.
    const int lineHeight = ascent + descent;
    const int blockHeight = static_cast<int>(lines.size()) * lineHeight;
    const int textX = margin + iconSize + iconTextGap;
    int baseline = (contentHeight - blockHeight) / 2 + ascent;
    XSetForeground(display, gc, palette.text);
    for (const std::string& line : lines) {
        XDrawString(display, window, gc, textX, baseline, line.c_str(),
                    static_cast<int>(line.size()));
        baseline += lineHeight;
    }

    drawButton(YesButton, yesButtonRect(width, height), "Yes");
    drawButton(NoAnswerButton, noButtonRect(width, height), "No");
    XFlush(display);
}

bool X11QuestionBox::run()
{
    XMapRaised(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != window)
            continue;
        if (const std::optional<bool> answer = handle(event))
            return *answer;
    }
}

std::optional<bool> X11QuestionBox::handle(const XEvent& event)
{
    switch (event.type) {
    case MapNotify:
    case Expose:
        onExposed(event);
        return std::nullopt;
    case KeyPress:
    case KeyRelease:
    case FocusOut:
        return onKey(event);
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case LeaveNotify:
        return onButton(event);
    case ClientMessage:
        if (event.xclient.message_type == wmProtocols
            && static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow)
            return false;
        return std::nullopt;
    case DestroyNotify:
        // Someone else removed the window; there is nothing left to answer with.
        window = 0;
        return false;
    default:
        return std::nullopt;
    }
}

void X11QuestionBox::onExposed(const XEvent& event)
{
    if (event.type == MapNotify) {
        // Without a window manager nobody else gives us the keyboard.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    } else if (event.xexpose.count == 0) {
        draw();
    }
}

std::optional<bool> X11QuestionBox::onKey(const XEvent& event)
{
    if (event.type == KeyRelease) {
        // A release without its press here belongs to a key held before the box came up.
        if (answerKeycode != 0 && event.xkey.keycode == answerKeycode)
            return pendingAnswer;
        return std::nullopt;
    }
    if (event.type == FocusOut) {
        // The release of a pressed answer key will not come here any more.
        if (answerKeycode != 0 && event.xfocus.mode == NotifyNormal)
            return pendingAnswer;
        return std::nullopt;
    }

    char buffer[8];
    KeySym key = NoSymbol;
    XKeyEvent press = event.xkey;
    XLookupString(&press, buffer, sizeof buffer, &key, nullptr);
    switch (key) {
    case XK_y:
    case XK_Y:
        answerKeycode = press.keycode;
        pendingAnswer = true;
        break;
    case XK_n:
    case XK_N:
    case XK_Escape:
        answerKeycode = press.keycode;
        pendingAnswer = false;
        break;
    case XK_Return:
    case XK_KP_Enter:
    case XK_space:
        answerKeycode = press.keycode;
        pendingAnswer = focused == YesButton;
        break;
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_Left:
    case XK_Right:
    case XK_Up:
    case XK_Down:
        focused = focused == YesButton ? NoAnswerButton : YesButton;
        draw();
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<bool> X11QuestionBox::onButton(const XEvent& event)
{
    switch (event.type) {
    case ButtonPress:
        if (event.xbutton.button == Button1) {
            pressed = buttonAt(event.xbutton.x, event.xbutton.y);
            hovered = pressed;
            if (pressed != NoButton)
                focused = pressed;
            draw();
        }
        break;
    case ButtonRelease:
        if (event.xbutton.button == Button1 && pressed != NoButton) {
            // Like any push button: it fires only if the pointer is still on it when released.
            const int released = buttonAt(event.xbutton.x, event.xbutton.y);
            const int was = pressed;
            pressed = NoButton;
            if (released == was)
                return was == YesButton;
            draw();
        }
        break;
    case MotionNotify: {
        const int over = buttonAt(event.xmotion.x, event.xmotion.y);
        if (over != hovered) {
            hovered = over;
            draw();
        }
        break;
    }
    case LeaveNotify:
        if (hovered != NoButton) {
            hovered = NoButton;
            draw();
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> askOnX11(const char* caption, const char* text)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    bool answer = false;
    {
        X11QuestionBox box(display, caption, text);
        answer = box.run();
    }
    // Flush the window's destruction before the handler goes back and the connection closes.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return answer;
}

}  // namespace platform
