// Registration: a black 150 mm plate showing the aircraft's registration, N700MS in white Arial
// unless the parameter text says otherwise:
//   "t" at the very start   the registration, up to the first space ("_" shows as a space)
//   after the first space   "r", "g", "b": colour components 0 to 255; "f": the font face, which
//                           runs to the end of the text and so comes last
// Reads no tokens, sends no key events, has no click area and no sound.
#include <cstring>

#include "model/definitions.h"
#include "module/catalogue.h"
#include "params/params.h"

static void KESTOVAR_CALL registrationService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static double KESTOVAR_CALL registrationText(ElementHeader* element);

constexpr uint32_t white = 0xFFFFFF;

static TextString registrationString = {
    .h = {.kind = kindTextString,
          .bitmapId = bitmapNone,
          .gauge = &registrationGauge,
          .imageFlags = imagePlain},
    .boxWidth = 150,
    .boxHeight = 25,
    .textColour = white,
    .backgroundColour = 0x000000,
    .highlightColour = 0x5C5C5C,
    .fontFace = "Arial",
    .fontWeight = fontNormal,
    .charset = charsetDefault,
    .formatFlags = textCentredLine,
    .chars = 7,
    .callback = registrationText,
};
static ElementHeader* registrationPlateChildren[] = {&registrationString.h, nullptr};

static StaticImage registrationPlate = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapRegistrationPlate,
          .gauge = &registrationGauge,
          .children = registrationPlateChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* registrationRoot[] = {&registrationPlate.h, nullptr};

static MouseArea registrationMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader registrationGauge = {
    .version = headerVersion,
    .name = "Registration",
    .rootList = registrationRoot,
    .widthMm = 150,
    .mouseTable = registrationMouse,
    .service = registrationService,
};

static const char defaultRegistration[] = "N700MS";

// A colour component from its option: the leading integer, 255 when out of 0 to 255; the
// component as it was when the option is absent.
static uint32_t colourComponent(const char* options, const char* key, uint32_t current) {
    const char* found = findToken(options, key);
    if (found == nullptr)
        return current;
    int32_t value;
    leadingInteger(found + 1, &value);
    return value < 0 || value > 255 ? 255 : static_cast<uint32_t>(value);
}

static void KESTOVAR_CALL registrationService(GaugeHeader* gauge, int32_t code, uint32_t) {
    if (code != serviceInstall || gauge == nullptr || gauge->parameters == nullptr ||
        gauge->parameters[0] == '\0' || gauge->rootList == nullptr ||
        gauge->rootList[0] == nullptr || gauge->rootList[0]->children == nullptr ||
        gauge->rootList[0]->children[0] == nullptr)
        return;
    auto* plate = reinterpret_cast<TextString*>(gauge->rootList[0]->children[0]);
    // The host keeps the text; the font option cuts it in place so that the colour keys never
    // read the font name.
    char* text = const_cast<char*>(gauge->parameters);

    char* space = std::strchr(text, ' ');
    if (space == nullptr)
        return;
    // A comment before the first space comments out the options as well.
    for (const char* c = text; c < space; ++c)
        if (isCommentCharacter(*c))
            return;
    char* options = space + 1;

    char* font = const_cast<char*>(findToken(options, "f"));
    if (font != nullptr) {
        std::strncpy(plate->fontFace, font + 1, sizeof plate->fontFace - 1);
        plate->fontFace[sizeof plate->fontFace - 1] = '\0';
        *font = '\0';
    }

    uint32_t colour = plate->textColour;
    uint32_t red = colourComponent(options, "r", colour & 0xFF);
    uint32_t green = colourComponent(options, "g", (colour >> 8) & 0xFF);
    uint32_t blue = colourComponent(options, "b", (colour >> 16) & 0xFF);
    plate->textColour = red + 256 * green + 65536 * blue;
}

static double KESTOVAR_CALL registrationText(ElementHeader* element) {
    auto* plate = reinterpret_cast<TextString*>(element);
    const char* text = element->gauge != nullptr ? element->gauge->parameters : nullptr;
    // The text option counts only at the very start, where it is findToken's first find: the
    // first character tells, without a search of the whole text on every frame.
    const char* registration = text != nullptr && text[0] == 't' ? text + 1 : defaultRegistration;
    if (plate->buffer == nullptr)
        return plate->source[0].value;

    // At most the box's characters, cut at a space and with underscores as spaces, up to the
    // first comment character.
    int32_t room = plate->chars > 0 ? plate->chars : 0;
    int32_t n = 0;
    bool comment = false;
    for (; n < room && registration[n] != '\0'; ++n) {
        char c = registration[n];
        comment = comment || isCommentCharacter(c);
        if (!comment && c == ' ')
            break;
        plate->buffer[n] = !comment && c == '_' ? ' ' : c;
    }
    plate->buffer[n] = '\0';
    return plate->source[0].value;
}
