// The binary definition records shared with the host. Every offset and size is fixed by the
// host's 32-bit format and checked below; fields the host owns are named reserved fields.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define KESTOVAR_CALL __stdcall
#else
#define KESTOVAR_CALL
#endif

static_assert(sizeof(void*) == 4, "the host format is 32-bit");

#pragma pack(push, 4)

struct GaugeHeader;
struct ElementHeader;
struct MousePoint;

// Service codes passed to a gauge service callback.
enum ServiceCode : int32_t {
    serviceInstall = 2,
    servicePreUpdate = 6,
    serviceKill = 12,
    serviceRadioAltimeter = 14,
};

// The extra word of the install call is the module's instance handle.
typedef void(KESTOVAR_CALL* GaugeServiceCallback)(GaugeHeader* gauge, int32_t code, uint32_t extra);
typedef double(KESTOVAR_CALL* ElementCallback)(ElementHeader* element);
typedef int32_t(KESTOVAR_CALL* MouseCallback)(MousePoint* point, uint32_t mouseFlags);
typedef void(KESTOVAR_CALL* ModuleCallback)();

struct SimVar {
    int32_t token; // 0: no variable
    uint32_t address;
    uint32_t type;
    double value; // a double, or a 32-bit integer in its first four bytes for integer tokens
    double previous;
};

struct GaugeHeader {
    int32_t version; // headerVersion
    const char* name;
    ElementHeader** rootList; // one root, then null
    uint32_t reserved12[8];
    int32_t widthMm;
    uint32_t reserved48[8];
    struct MouseArea* mouseTable;
    GaugeServiceCallback service;
    int32_t gaugeWord;
    const char* parameters; // written by the host before install; may be null
    uint32_t reserved96[5];
    double ownDoubles[2]; // storage the Fuel_Flow gauge keeps in the reserved tail
    uint32_t reserved132[3];
};

enum ElementKind : int32_t {
    kindStaticImage = 0,
    kindNeedle = 1,
    kindTextString = 2,
    kindSlider = 3,
    kindIcon = 4,
    kindMovingImage = 5,
    kindSprite = 6,
};

// Image flag bits. The module writes the last three at run time; the host reads 0x1, 0x4, 0x4000
// and 0x40000000, and carries 0x2 and 0x80 as the definitions give them.
enum ImageFlag : uint32_t {
    imageTransparent = 0x1,
    imageElement = 0x2,     // on every element
    imageMovingPart = 0x80, // on nearly every needle, drum and sprite
    imageSelfLit = 0x4,     // lamps, flags and displays: they glow whenever they are drawn
    imageLit = 0x4000,
    imageHidden = 0x40000000,
    imageRedraw = 0x80000000,
};

// Text format bits of a text string, as the platform's text drawing takes them. Our host draws
// every string centred on one line whatever they say.
enum TextFormat : uint32_t {
    textCentre = 0x1,
    textVerticalCentre = 0x4,
    textSingleLine = 0x20,
};

struct FailureRecord {
    int32_t key; // 0 ends the list
    int32_t action;
    int32_t reserved;
};

struct NonlinearityRow {
    int32_t x;
    int32_t y;
    double value;
    double hostAngle; // written by the host: the needle angle of the row's point
};

struct ElementHeader {
    int32_t kind;
    int32_t bitmapId;
    int32_t x, y;
    uint32_t reserved16[2];
    int32_t pivotX, pivotY;
    GaugeHeader* gauge;
    uint32_t reserved36;
    ElementHeader** children; // null-terminated, or null for a leaf
    FailureRecord* failures;
    uint32_t imageFlags;
    uint32_t flags2;
    uint32_t reserved56;
};

struct StaticImage {
    ElementHeader h;
    uint32_t reserved60[9];
};

struct Needle {
    ElementHeader h;
    SimVar source;
    uint32_t reserved88[6];
    NonlinearityRow* table;
    int32_t tableRows;
    uint32_t reserved120[26];
    ElementCallback callback;
    uint32_t reserved228[2];
};

struct TextString {
    ElementHeader h;
    SimVar source[3];
    uint32_t reserved144[10];
    char* buffer; // set by the host
    uint32_t reserved188;
    int32_t boxWidth;
    int32_t boxHeight;
    uint32_t reserved200[2];
    uint32_t textColour;
    uint32_t backgroundColour;
    uint32_t highlightColour;
    uint32_t reserved220[7];
    char fontFace[32];
    int32_t fontWeight;
    int32_t charset;
    uint32_t formatFlags;
    int32_t chars; // characters the box holds
    uint32_t reserved296[4];
    ElementCallback callback;
    uint32_t reserved316[2];
};

struct Slider {
    ElementHeader h;
    SimVar xSource;
    uint32_t reserved88;
    double xScale;
    uint32_t reserved100;
    SimVar ySource;
    uint32_t reserved132;
    double yScale;
    uint32_t reserved144[6];
    ElementCallback xCallback;
    ElementCallback yCallback;
    uint32_t reserved176[4];
};

struct Icon {
    ElementHeader h;
    SimVar source;
    uint32_t reserved88[3];
    double hostScale; // handed to the host, read by no module code
    uint32_t reserved108;
    int32_t states;
    uint32_t reserved116[4];
    ElementCallback callback;
    uint32_t reserved136;
};

struct MovingImage {
    ElementHeader h;
    SimVar xSource;
    uint32_t reserved88;
    double xMin;
    double xMax;
    uint32_t reserved108;
    SimVar ySource;
    uint32_t reserved140;
    double yMin;
    double yMax;
    uint32_t reserved160[21];
    ElementCallback xCallback; // null in every definition
    ElementCallback yCallback;
    uint32_t reserved252[4];
};

struct Sprite {
    ElementHeader h;
    SimVar xSource;
    uint32_t reserved88;
    double xScale;
    SimVar ySource;
    uint32_t reserved128;
    double yScale;
    SimVar angleSource;
    uint32_t reserved168;
    double angleScale;
    float hostFloat1;
    float hostFloat2;
    uint32_t reserved188[32];
    ElementCallback xCallback;
    ElementCallback yCallback;
    ElementCallback angleCallback;
    uint32_t reserved328[6];
};

enum MouseEntryKind : int32_t {
    mouseEnd = 0,
    mouseParentBegin = 1,
    mouseChild = 2,
    mouseParentEnd = 3,
    mouseTooltip = 4,
};

// Mouse flags: the kinds of mouse event an area takes, and the event a callback receives.
enum MouseFlag : uint32_t {
    mouseLeftClick = 0x20000000,
    mouseLeftRepeat = 0x00200000,
    mouseLeftDrag = 0x00800000,
    mouseRightClick = 0x80000000,
};

struct MouseBox {
    int32_t x, y, width, height;
};

struct MouseArea {
    int32_t kind;
    MouseBox box; // relative to the enclosing parent's box
    int32_t cursor;
    int32_t helpId;
    uint32_t flags;
    int32_t keyEvent;
    union {
        MouseCallback callback;
        const char* tooltip;
    } action;
    uint32_t reserved40;
};

struct MousePoint {
    int32_t x, y; // relative to the area's box
    GaugeHeader* gauge;
    MouseArea* area;
};

// The host's panel service table; the module uses three entries.
typedef int32_t(KESTOVAR_CALL* ToggleWindowService)(int32_t windowId);
typedef int32_t(KESTOVAR_CALL* TriggerKeyEventService)(int32_t keyEvent, int32_t value);
typedef int32_t(KESTOVAR_CALL* LookupVarService)(SimVar* var);

struct HostServices {
    void* reserved0[35];
    ToggleWindowService toggleWindow;       // 0x8C
    TriggerKeyEventService triggerKeyEvent; // 0x90
    void* reserved94[3];
    LookupVarService lookupVar; // 0xA0
};

struct ImportTableRecord {
    uint32_t serviceTableId; // 0x0F
    HostServices* services;  // written by the host
    uint32_t endId;
    uint32_t endAddress;
};

enum { catalogueSize = 72 };

struct LinkageRecord {
    uint32_t moduleId; // 0x13
    ModuleCallback init;
    ModuleCallback deinit;
    uint32_t reserved12;
    uint32_t reserved16;
    uint32_t version; // 0x900
    GaugeHeader* gauges[catalogueSize + 1];
};

#pragma pack(pop)

// clang-format off
static_assert(sizeof(SimVar) == 28);
static_assert(offsetof(SimVar, address) == 4 && offsetof(SimVar, type) == 8);
static_assert(offsetof(SimVar, value) == 12 && offsetof(SimVar, previous) == 20);

static_assert(sizeof(GaugeHeader) == 144);
static_assert(offsetof(GaugeHeader, name) == 4 && offsetof(GaugeHeader, rootList) == 8);
static_assert(offsetof(GaugeHeader, widthMm) == 44 && offsetof(GaugeHeader, mouseTable) == 80);
static_assert(offsetof(GaugeHeader, service) == 84 && offsetof(GaugeHeader, gaugeWord) == 88);
static_assert(offsetof(GaugeHeader, parameters) == 92 && offsetof(GaugeHeader, ownDoubles) == 116);

static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, bitmapId) == 4 && offsetof(ElementHeader, x) == 8);
static_assert(offsetof(ElementHeader, pivotX) == 24 && offsetof(ElementHeader, gauge) == 32);
static_assert(offsetof(ElementHeader, children) == 40 && offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, imageFlags) == 48 && offsetof(ElementHeader, flags2) == 52);

static_assert(sizeof(StaticImage) == 96);

static_assert(sizeof(Needle) == 236);
static_assert(offsetof(Needle, source) == 60 && offsetof(Needle, table) == 112);
static_assert(offsetof(Needle, tableRows) == 116 && offsetof(Needle, callback) == 224);

static_assert(sizeof(TextString) == 324);
static_assert(offsetof(TextString, source) == 60 && offsetof(TextString, buffer) == 184);
static_assert(offsetof(TextString, boxWidth) == 192 && offsetof(TextString, boxHeight) == 196);
static_assert(offsetof(TextString, textColour) == 208 && offsetof(TextString, backgroundColour) == 212);
static_assert(offsetof(TextString, highlightColour) == 216 && offsetof(TextString, fontFace) == 248);
static_assert(offsetof(TextString, fontWeight) == 280 && offsetof(TextString, charset) == 284);
static_assert(offsetof(TextString, formatFlags) == 288 && offsetof(TextString, chars) == 292);
static_assert(offsetof(TextString, callback) == 312);

static_assert(sizeof(Slider) == 192);
static_assert(offsetof(Slider, xSource) == 60 && offsetof(Slider, xScale) == 92);
static_assert(offsetof(Slider, ySource) == 104 && offsetof(Slider, yScale) == 136);
static_assert(offsetof(Slider, xCallback) == 168 && offsetof(Slider, yCallback) == 172);

static_assert(sizeof(Icon) == 140);
static_assert(offsetof(Icon, source) == 60 && offsetof(Icon, hostScale) == 100);
static_assert(offsetof(Icon, states) == 112 && offsetof(Icon, callback) == 132);

static_assert(sizeof(MovingImage) == 268);
static_assert(offsetof(MovingImage, xSource) == 60 && offsetof(MovingImage, xMin) == 92);
static_assert(offsetof(MovingImage, xMax) == 100 && offsetof(MovingImage, ySource) == 112);
static_assert(offsetof(MovingImage, yMin) == 144 && offsetof(MovingImage, yMax) == 152);
static_assert(offsetof(MovingImage, xCallback) == 244 && offsetof(MovingImage, yCallback) == 248);

static_assert(sizeof(Sprite) == 352);
static_assert(offsetof(Sprite, xSource) == 60 && offsetof(Sprite, xScale) == 92);
static_assert(offsetof(Sprite, ySource) == 100 && offsetof(Sprite, yScale) == 132);
static_assert(offsetof(Sprite, angleSource) == 140 && offsetof(Sprite, angleScale) == 172);
static_assert(offsetof(Sprite, hostFloat1) == 180 && offsetof(Sprite, hostFloat2) == 184);
static_assert(offsetof(Sprite, xCallback) == 316 && offsetof(Sprite, yCallback) == 320);
static_assert(offsetof(Sprite, angleCallback) == 324);

static_assert(sizeof(NonlinearityRow) == 24 && offsetof(NonlinearityRow, value) == 8);
static_assert(offsetof(NonlinearityRow, hostAngle) == 16);
static_assert(sizeof(FailureRecord) == 12);

static_assert(sizeof(MouseArea) == 44);
static_assert(offsetof(MouseArea, box) == 4 && offsetof(MouseArea, cursor) == 20);
static_assert(offsetof(MouseArea, helpId) == 24 && offsetof(MouseArea, flags) == 28);
static_assert(offsetof(MouseArea, keyEvent) == 32 && offsetof(MouseArea, action) == 36);
static_assert(sizeof(MousePoint) == 16 && offsetof(MousePoint, gauge) == 8);

static_assert(offsetof(HostServices, toggleWindow) == 0x8C);
static_assert(offsetof(HostServices, triggerKeyEvent) == 0x90);
static_assert(offsetof(HostServices, lookupVar) == 0xA0);

static_assert(sizeof(ImportTableRecord) == 16 && offsetof(ImportTableRecord, services) == 4);
static_assert(offsetof(LinkageRecord, version) == 20 && offsetof(LinkageRecord, gauges) == 24);
static_assert(sizeof(LinkageRecord) == 24 + 4 * 73);
// clang-format on
