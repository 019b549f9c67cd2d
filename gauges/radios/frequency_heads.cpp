// Kestovar_COM1, Kestovar_COM2, Kestovar_NAV1, Kestovar_NAV2: the control heads of the two COM
// transceivers and the two NAV receivers. One implementation; each head's differences are a
// row of data, and each callback is instantiated per head.
// Tokens read: tokenCom1Frequency (COM1), tokenCom2Frequency (COM2), tokenNav1Frequency (NAV1),
// tokenNav2Frequency (NAV2), frequencies in binary-coded decimal. Key events sent: COM1
// keyCom1WholeDown-keyCom1FractionUp, COM2 keyCom2WholeDown-keyCom2FractionDown and
// keyCom2FractionUp, NAV1 keyNav1WholeDown-keyNav1FractionUp, NAV2
// keyNav2WholeDown-keyNav2FractionUp (tuning steps); keyRadioOff when COM2, NAV1 or NAV2 is
// switched off.
#include "gauges/radios/radio_heads.h"
#include "gauges/radios/radio_state.h"
#include "model/definitions.h"
#include "model/key_events.h"
#include "module/catalogue.h"

namespace {

// The values index heads, headSounds, wholeDigits and fractionDigits, so the rows of heads must
// stay in this order. Nothing checks it: two swapped rows would still compile and give each gauge
// the other's token and events.
enum HeadId { com1Head, com2Head, nav1Head, nav2Head };
// Also the index into tuningEvents, so each row there must list its key events as whole up, whole
// down, fraction up, fraction down.
enum Tuning { wholeUp, wholeDown, fractionUp, fractionDown };

// These are declared ahead because headTree stores the address of each instantiation, while the
// bodies need heads and the digit caches, which are defined further down.
template <HeadId h> double KESTOVAR_CALL hundredthsDrum(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL tenthsDrum(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL unitsDrum(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL tensDrum(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL fixedFigure(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL fractionKnob(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL wholeKnob(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL powerSwitch(ElementHeader*);
template <HeadId h> double KESTOVAR_CALL powerLamp(ElementHeader*);
template <HeadId h, Tuning t> int32_t KESTOVAR_CALL tuningArea(MousePoint*, uint32_t);
template <HeadId h> int32_t KESTOVAR_CALL offArea(MousePoint*, uint32_t);
template <HeadId h> int32_t KESTOVAR_CALL onArea(MousePoint*, uint32_t);
template <HeadId h> void KESTOVAR_CALL headService(GaugeHeader*, int32_t, uint32_t);

// ---- definitions ----

// What a COM head and a NAV head draw differently.
struct HeadArt {
    int32_t lastDrum;  // hundredths: the COM strip reads 00, 25, 50, 75 and dashes
    int32_t digitDrum; // tenths and MHz units
    int32_t tensDrum;
    // It follows from the band. COM runs from 118 to 135, so its tens digit reaches 3; NAV runs
    // from 108 to 117, so its tens digit is 0 or 1.
    double tensCells; // last cell of the tens strip
    int32_t figure;   // the fixed leading 1
    int32_t fractionKnob;
    int32_t wholeKnob;
    int32_t powerSwitch;
    int32_t powerSwitchY;
    int32_t lamp;
    // The two values sit straight above and straight below the knob's centre, half a turn apart.
    // 118 and 122 on COM, or 108 and 112 on NAV, make 45 degrees for each MHz.
    double wholeKnobScale[2]; // the left knob's values at its two table points
    int32_t offX;             // OFF area
};

constexpr HeadArt comArt = {
    .lastDrum = bitmapComPairs,
    .digitDrum = bitmapComDigits,
    .tensDrum = bitmapComTensStrip,
    .tensCells = 3,
    .figure = bitmapComFigure1,
    .fractionKnob = bitmapComRightKnob,
    .wholeKnob = bitmapComLeftKnob,
    .powerSwitch = bitmapComMarkerOff,
    .powerSwitchY = 88,
    .lamp = bitmapComPowerLamp,
    .wholeKnobScale = {118, 122},
    .offX = 0,
};

// Unlike COM, NAV uses the plain digit strip for the hundredths too, so lastDrum and digitDrum
// name the same bitmap.
constexpr HeadArt navArt = {
    .lastDrum = bitmapNavDigits,
    .digitDrum = bitmapNavDigits,
    .tensDrum = bitmapNavTensStrip,
    .tensCells = 1,
    .figure = bitmapNavFigure1,
    .fractionKnob = bitmapNavRightKnob,
    .wholeKnob = bitmapNavLeftKnob,
    .powerSwitch = bitmapNavMarkerOff,
    .powerSwitchY = 89,
    .lamp = bitmapNavPowerLamp,
    .wholeKnobScale = {108, 112},
    .offX = 8,
};

// Everything that varies between heads at run time is reached through pointers, so the row itself
// can be constant while the power flag and the frequency copies stay shared, changeable state.
struct FrequencyHead {
    const HeadArt* art;
    int32_t face;
    int32_t helpId;
    // Both switch areas are 23 wide, so this must be at least 23 more than the art's offX or they
    // overlap. COM has 0 and 23, which just touch.
    int32_t onX;        // ON area
    int32_t failureKey; // the receiver's own failure, after failAvionics
    int32_t token;
    // The two readers split one token into whole MHz and hundredths. They are called before each
    // frame and again on a tuning click, and their results go into the copies below.
    double (*readWhole)(int32_t token);
    double (*readFraction)(int32_t token);
    // The flag is shared with other gauges: the DME readouts test the NAV1 and NAV2 flags to
    // decide whether they have a reading to show.
    int32_t* powerOn;
    double* whole;
    double* fraction;
    // Both limits can be tuned to but not stepped past. They bound the whole-MHz steps only;
    // fraction steps are not tested against them.
    double lowestWhole; // band limits of the whole-MHz steps
    double highestWhole;
    int32_t tuningEvents[4]; // by Tuning
    int32_t offEvent;        // 0: switching off is not passed on
};

// Indexed by HeadId. The addresses of the power flags and copies are constants, which lets
// headTree read a row at compile time without touching the values behind them.
constexpr FrequencyHead heads[] = {
    {
        .art = &comArt,
        .face = bitmapComFace,
        .helpId = 42753,
        .onX = 23,
        .failureKey = failRadio1,
        .token = tokenCom1Frequency,
        .readWhole = readComWhole,
        .readFraction = readComFraction,
        .powerOn = &com1PowerOn,
        .whole = &com1Whole,
        .fraction = &com1Fraction,
        .lowestWhole = 118,
        .highestWhole = 135,
        .tuningEvents = {keyCom1WholeUp, keyCom1WholeDown, keyCom1FractionUp, keyCom1FractionDown},
        .offEvent = 0,
    },
    {
        .art = &comArt,
        .face = bitmapCom2Face,
        .helpId = 42755,
        .onX = 23,
        .failureKey = failRadio2,
        .token = tokenCom2Frequency,
        .readWhole = readComWhole,
        .readFraction = readComFraction,
        .powerOn = &com2PowerOn,
        .whole = &com2Whole,
        .fraction = &com2Fraction,
        .lowestWhole = 118,
        .highestWhole = 135,
        .tuningEvents = {keyCom2WholeUp, keyCom2WholeDown, keyCom2FractionUp, keyCom2FractionDown},
        .offEvent = keyRadioOff,
    },
    {
        .art = &navArt,
        .face = bitmapNavFace,
        .helpId = 42752,
        .onX = 35,
        .failureKey = failRadio1,
        .token = tokenNav1Frequency,
        .readWhole = readNavWhole,
        .readFraction = readNavFraction,
        .powerOn = &nav1PowerOn,
        .whole = &nav1Whole,
        .fraction = &nav1Fraction,
        .lowestWhole = 108,
        .highestWhole = 117,
        .tuningEvents = {keyNav1WholeUp, keyNav1WholeDown, keyNav1FractionUp, keyNav1FractionDown},
        .offEvent = keyRadioOff,
    },
    {
        .art = &navArt,
        .face = bitmapNavFace,
        .helpId = 42754,
        .onX = 39,
        .failureKey = failRadio1,
        .token = tokenNav2Frequency,
        .readWhole = readNavWhole,
        .readFraction = readNavFraction,
        .powerOn = &nav2PowerOn,
        .whole = &nav2Whole,
        .fraction = &nav2Fraction,
        .lowestWhole = 108,
        .highestWhole = 117,
        .tuningEvents = {keyNav2WholeUp, keyNav2WholeDown, keyNav2FractionUp, keyNav2FractionDown},
        .offEvent = keyRadioOff,
    },
};

// One head's records. Every element is the only child of the one before it.
struct HeadTree {
    // The element members stand in drawing-chain order, from the face to the lamp, and the
    // numbering of children follows that order.
    StaticImage face;
    MovingImage hundredths, tenths, units, tens;
    Icon figure;
    Needle fractionKnob, wholeKnob;
    Icon powerSwitch, lamp;
    // The null entry ends the list, as it does in each child list below.
    ElementHeader* root[2];
    // Ten elements need nine lists, since the lamp ends the chain. A new element in the middle
    // shifts the index of every list after it, both where a list is filled and where an element
    // refers to it.
    ElementHeader* children[9][2]; // children[i]: the child list of the i-th element
    // Two real records and an empty one that ends the table.
    FailureRecord failures[3];
    NonlinearityRow fractionKnobScale[2];
    NonlinearityRow wholeKnobScale[2];
    // Opening parent, ten click areas, closing parent and end marker make 13. A further area needs
    // a larger size here.
    MouseArea mouse[13];
};

// The drums share y 39 and stand 13 apart: tens at 52, units at 65, tenths at 78, hundredths at
// 91. The click areas over the digits rely on this, 26 wide from 52 and from 78, two drums each.
constexpr MovingImage drum(int32_t bitmap, int32_t x, double lastCell, GaugeHeader* gauge,
                           ElementHeader** children, FailureRecord* failures,
                           ElementCallback callback) {
    return digitDrum({.bitmap = bitmap,
                      .x = x,
                      .y = 39,
                      .lastCell = lastCell,
                      .gauge = gauge,
                      .children = children,
                      .failures = failures,
                      .callback = callback});
}

// The centre is at y 116 and both scale tables use points at y 66 and 166, 50 above and below it.
// Moving a knob means moving its table points and its two click halves as well.
constexpr Needle knob(int32_t bitmap, int32_t x, GaugeHeader* gauge, ElementHeader** children,
                      NonlinearityRow* table, ElementCallback callback) {
    return {.h = {.kind = kindNeedle,
                  .bitmapId = bitmap,
                  .x = x,
                  .y = 116,
                  .pivotX = 25,
                  .pivotY = 25,
                  .gauge = gauge,
                  .children = children,
                  .imageFlags = imageMoving},
            .table = table,
            .tableRows = 2,
            .callback = callback};
}

// t must be the very variable that receives the result. Only addresses inside it are taken and no
// value is read, so it can be used while still being initialised; passing another tree would link
// this head's elements to that one.
template <HeadId h> constexpr HeadTree headTree(HeadTree& t, GaugeHeader* gauge) {
    // The row is picked by the template argument, so the callbacks instantiated below with the
    // same h serve the same head.
    const FrequencyHead& head = heads[h];
    const HeadArt& art = *head.art;
    return {
        .face = {.h = {.kind = kindStaticImage,
                       .bitmapId = head.face,
                       .gauge = gauge,
                       .children = t.children[0],
                       .imageFlags = imagePlain}},
        .hundredths =
            drum(art.lastDrum, 91, 10, gauge, t.children[1], t.failures, hundredthsDrum<h>),
        .tenths = drum(art.digitDrum, 78, 10, gauge, t.children[2], t.failures, tenthsDrum<h>),
        .units = drum(art.digitDrum, 65, 10, gauge, t.children[3], t.failures, unitsDrum<h>),
        .tens =
            drum(art.tensDrum, 52, art.tensCells, gauge, t.children[4], t.failures, tensDrum<h>),
        .figure = {.h = {.kind = kindIcon,
                         .bitmapId = art.figure,
                         .x = 39,
                         .y = 39,
                         .gauge = gauge,
                         .children = t.children[5],
                         .failures = t.failures,
                         .imageFlags = imageMoving},
                   .hostScale = 0,
                   .states = 1,
                   .callback = fixedFigure<h>},
        .fractionKnob =
            knob(art.fractionKnob, 125, gauge, t.children[6], t.fractionKnobScale, fractionKnob<h>),
        .wholeKnob = knob(art.wholeKnob, 35, gauge, t.children[7], t.wholeKnobScale, wholeKnob<h>),
        .powerSwitch = {.h = {.kind = kindIcon,
                              .bitmapId = art.powerSwitch,
                              .x = 0,
                              .y = art.powerSwitchY,
                              .gauge = gauge,
                              .children = t.children[8],
                              .imageFlags = imagePlain},
                        .hostScale = 1,
                        .states = 2,
                        .callback = powerSwitch<h>},
        .lamp = {.h = {.kind = kindIcon,
                       .bitmapId = art.lamp,
                       .x = 71,
                       .y = 128,
                       .gauge = gauge,
                       .failures = t.failures,
                       .imageFlags = imageGlowing},
                 .hostScale = 1,
                 .states = 1,
                 .callback = powerLamp<h>},
        .root = {&t.face.h, nullptr},
        .children = {{&t.hundredths.h, nullptr},
                     {&t.tenths.h, nullptr},
                     {&t.units.h, nullptr},
                     {&t.tens.h, nullptr},
                     {&t.figure.h, nullptr},
                     {&t.fractionKnob.h, nullptr},
                     {&t.wholeKnob.h, nullptr},
                     {&t.powerSwitch.h, nullptr},
                     {&t.lamp.h, nullptr}},
        .failures = {{failAvionics, 3}, {head.failureKey, 0}, {}},
        .fractionKnobScale = {{35, 66, 0}, {35, 166, 50}},
        .wholeKnobScale = {{35, 66, art.wholeKnobScale[0]}, {35, 166, art.wholeKnobScale[1]}},
        .mouse =
            {
                parentBegin(head.helpId),
                // the upper and lower halves of the MHz digits, then of the fraction digits
                clickArea({52, 31, 26, 20}, cursorUpArrow, flagsClickRepeat,
                          tuningArea<h, wholeUp>),
                clickArea({52, 52, 26, 20}, cursorDownArrow, flagsClickRepeat,
                          tuningArea<h, wholeDown>),
                clickArea({78, 31, 26, 20}, cursorUpArrow, flagsClickRepeat,
                          tuningArea<h, fractionUp>),
                clickArea({78, 52, 26, 20}, cursorDownArrow, flagsClickRepeat,
                          tuningArea<h, fractionDown>),
                // the left and right halves of the MHz knob, then of the fraction knob
                clickArea({10, 91, 25, 50}, cursorDownArrow, flagsClickRepeat,
                          tuningArea<h, wholeDown>),
                clickArea({35, 91, 25, 50}, cursorUpArrow, flagsClickRepeat,
                          tuningArea<h, wholeUp>),
                clickArea({100, 91, 25, 50}, cursorDownArrow, flagsClickRepeat,
                          tuningArea<h, fractionDown>),
                clickArea({125, 91, 25, 50}, cursorUpArrow, flagsClickRepeat,
                          tuningArea<h, fractionUp>),
                clickArea({art.offX, 77, 23, 23}, cursorHand, flagsClick, offArea<h>),
                clickArea({head.onX, 77, 23, 23}, cursorHand, flagsClick, onArea<h>),
                parentEnd(),
                tableEnd(),
            },
    };
}

// constinit makes the compiler reject a tree that needs run-time initialisation, so the links
// between elements are in place before any code runs. Each line must name the same tree on both
// sides and pair it with its own gauge.
constinit HeadTree com1Tree = headTree<com1Head>(com1Tree, &kestovarCom1Gauge);
constinit HeadTree com2Tree = headTree<com2Head>(com2Tree, &kestovarCom2Gauge);
constinit HeadTree nav1Tree = headTree<nav1Head>(nav1Tree, &kestovarNav1Gauge);
constinit HeadTree nav2Tree = headTree<nav2Head>(nav2Tree, &kestovarNav2Gauge);

} // namespace

// The header, its tree and its service must all belong to one head: the tree's elements already
// hold this header's address, and headService refreshes only the copies of the head it is
// instantiated for.
GaugeHeader kestovarCom1Gauge = {
    .version = headerVersion,
    .name = "Kestovar_COM1",
    .rootList = com1Tree.root,
    .widthMm = 100,
    .mouseTable = com1Tree.mouse,
    .service = headService<com1Head>,
};
GaugeHeader kestovarCom2Gauge = {
    .version = headerVersion,
    .name = "Kestovar_COM2",
    .rootList = com2Tree.root,
    .widthMm = 100,
    .mouseTable = com2Tree.mouse,
    .service = headService<com2Head>,
};
GaugeHeader kestovarNav1Gauge = {
    .version = headerVersion,
    .name = "Kestovar_NAV1",
    .rootList = nav1Tree.root,
    .widthMm = 100,
    .mouseTable = nav1Tree.mouse,
    .service = headService<nav1Head>,
};
GaugeHeader kestovarNav2Gauge = {
    .version = headerVersion,
    .name = "Kestovar_NAV2",
    .rootList = nav2Tree.root,
    .widthMm = 100,
    .mouseTable = nav2Tree.mouse,
    .service = headService<nav2Head>,
};

// ---- globals ----

namespace {

// Each head its own radio click, and the digits of its copies, by HeadId.
GaugeSound headSounds[4];
// The whole and the fraction have separate caches because digits are reworked only when the value
// changes. With one cache, drawing the two in turn would rework them on each switch.
DecimalDigits wholeDigits[4];
DecimalDigits fractionDigits[4];

// ---- callbacks ----

template <HeadId h> double KESTOVAR_CALL hundredthsDrum(ElementHeader* e) {
    // The fraction copy counts hundredths of a MHz, so its units digit is the last figure: 110.35
    // has the fraction 35, which gives 5 here and 3 on the tenths drum.
    return litDigit(e, *heads[h].powerOn,
                    decimalDigits(&fractionDigits[h], *heads[h].fraction).units);
}
template <HeadId h> double KESTOVAR_CALL tenthsDrum(ElementHeader* e) {
    // Uses the same cache entry as the hundredths drum, so the second of the two to be drawn finds
    // the digits already worked out unless the copy has changed.
    return litDigit(e, *heads[h].powerOn,
                    decimalDigits(&fractionDigits[h], *heads[h].fraction).allTens);
}
template <HeadId h> double KESTOVAR_CALL unitsDrum(ElementHeader* e) {
    // The whole copy includes the leading hundred: for 118 the units drum gets 8, the tens drum 1,
    // and the hundred is left to the fixed figure.
    return litDigit(e, *heads[h].powerOn, decimalDigits(&wholeDigits[h], *heads[h].whole).units);
}
template <HeadId h> double KESTOVAR_CALL tensDrum(ElementHeader* e) {
    return litDigit(e, *heads[h].powerOn, decimalDigits(&wholeDigits[h], *heads[h].whole).tens);
}
template <HeadId h> double KESTOVAR_CALL fixedFigure(ElementHeader* e) {
    // Both bands lie between 108 and 135, so the first figure is 1 on every head and needs no
    // decoding. The 0 is the icon's single state; only the power flag can alter the outcome.
    return litDigit(e, *heads[h].powerOn, 0);
}
template <HeadId h> double KESTOVAR_CALL fractionKnob(ElementHeader*) {
    // The knob takes the copy as it is, without looking at the power. Its table puts 0 straight up
    // and 50 straight down, so 25 is a quarter turn.
    return *heads[h].fraction;
}
template <HeadId h> double KESTOVAR_CALL wholeKnob(ElementHeader*) {
    // A COM whole of 120 lies halfway between the table's 118 and 122, a quarter turn from the
    // top.
    return *heads[h].whole;
}
template <HeadId h> double KESTOVAR_CALL powerSwitch(ElementHeader*) {
    // The switch icon has two states and the lamp icon one, so the same flag goes through a
    // different conversion for each.
    return powerSwitchState(*heads[h].powerOn);
}
template <HeadId h> double KESTOVAR_CALL powerLamp(ElementHeader*) {
    return powerLampState(*heads[h].powerOn);
}

// A click decodes the frequency afresh into the copy it tests; the simulator's step shows at
// the next refresh.
void tuningClick(const FrequencyHead& head, Tuning tuning) {
    bool whole = tuning == wholeUp || tuning == wholeDown;
    // Only the half being tuned is decoded again; the other keeps its value from the last refresh.
    double* copy = whole ? head.whole : head.fraction;
    *copy = whole ? head.readWhole(head.token) : head.readFraction(head.token);
    // Each limit blocks one direction only. At 135 on COM a step up is dropped but a step down
    // passes, and at 118 the reverse. For fraction steps both conditions hold whatever the copy
    // says.
    bool inBand = (tuning != wholeUp || *copy < head.highestWhole) &&
                  (tuning != wholeDown || *copy > head.lowestWhole);
    // The power is tested last, so a click on a head that is off still refreshes the copy but
    // sends no step.
    if (inBand)
        sendWhileOn(*head.powerOn, head.tuningEvents[tuning]);
}

// The head and the direction are template arguments because the callback's own parameters carry
// neither. Each direction serves two areas, one on the digits and one on the knob.
template <HeadId h, Tuning t> int32_t KESTOVAR_CALL tuningArea(MousePoint*, uint32_t) {
    tuningClick(heads[h], t);
    return 0;
}
template <HeadId h> int32_t KESTOVAR_CALL offArea(MousePoint*, uint32_t) {
    // An offEvent of 0 keeps the switching within the gauge, as on COM1; the other three heads
    // pass on keyRadioOff.
    switchOffArea(heads[h].powerOn, &headSounds[h], heads[h].offEvent);
    return 0;
}
template <HeadId h> int32_t KESTOVAR_CALL onArea(MousePoint*, uint32_t) {
    // Switching on takes no event, so there is no counterpart to offEvent in the head's row.
    switchOnArea(heads[h].powerOn, &headSounds[h]);
    return 0;
}

template <HeadId h> void KESTOVAR_CALL headService(GaugeHeader*, int32_t code, uint32_t extra) {
    const FrequencyHead& head = heads[h];
    // The sound is handed every service code, not just the one tested below, so this call must
    // stay outside the condition.
    serviceGaugeSound(&headSounds[h], code, extra, waveKnobClick);
    // Both halves are decoded together before drawing, so the drums and knobs of a frame agree.
    // Each head does this for itself and does not depend on the DME gauge, whose service refreshes
    // the same copies.
    if (code == servicePreUpdate) {
        *head.whole = head.readWhole(head.token);
        *head.fraction = head.readFraction(head.token);
    }
}

} // namespace
