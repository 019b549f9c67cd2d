// HSI: compass card, course pointer with deviation bars and to/from triangle, heading bug,
// course window, course and glide-slope flags, COMPASS flag, course and heading knobs.
// Reads tokens tokenHeading (heading), tokenCourse (course), tokenHeadingBug (heading bug),
// tokenSelectedCourse (selected course), tokenToFrom (to/from), tokenLateralDeviation and
// tokenGlideSlopeDeviation (lateral and glide-slope deviation), tokenCourseValid and
// tokenGlideSlopeValid (signals valid), tokenNavSource (source selector), tokenInstrumentFailure
// (instrument failure), tokenCompassFailure (compass failure), tokenReceiverFailure (receiver
// failure), tokenNavSupply (supply level) and the NAV1 head's nav1PowerOn. Sends keyCourseSet (set
// course) and keyHeadingBugSet (set heading bug), each with the new whole degrees.

#include "gauges/common/element_values.h"
#include "gauges/common/lamp.h"
#include "gauges/common/text_memo.h"
#include "gauges/radios/radio_state.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "model/units.h"
#include "module/catalogue.h"

// Draws a compass instrument as one chain of elements and turns knob clicks into key events. The
// callbacks read tokens and return an angle, a lamp state or a number, and some also hide their
// element. The callback of the deviation dots runs ahead of those for the bars and flags and
// leaves course minus heading in hsiCourseAngle; they return that stored angle, so they turn
// together with the dots. The to/from arrow and the heading bug work out their own angles from the
// tokens. Clicks pass through four small handlers to stepKnob, which sends an event and keeps no
// value of its own.
static double KESTOVAR_CALL hsiCoursePointer(ElementHeader* element);
static double KESTOVAR_CALL hsiToFrom(ElementHeader* element);
static double KESTOVAR_CALL hsiDeviationAngle(ElementHeader* element);
static double KESTOVAR_CALL hsiWarningFlag(ElementHeader* element);
static double KESTOVAR_CALL hsiHeadingBug(ElementHeader* element);
static double KESTOVAR_CALL hsiCompassFlag(ElementHeader* element);
static double KESTOVAR_CALL hsiCourseWindow(ElementHeader* element);
static int32_t KESTOVAR_CALL hsiHeadingDown(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL hsiHeadingUp(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL hsiCourseDown(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL hsiCourseUp(MousePoint* point, uint32_t flags);

// ---- definitions ----

static FailureRecord hsiCourseFailures[] = {
    {failElectrical, 1}, {failAvionics, 2}, {failHeadingGyro, 1}, {failRadio1, 2}, {}};
// Used by the glide-slope bar alone. The lateral bar, the dots, the arrow and the pointer's head
// share hsiCourseFailures instead. The empty record ends the list.
static FailureRecord hsiGlideSlopeFailures[] = {{failAvionics, 1}, {failRadio1, 1}, {}};
// Shared by the card and the heading bug, so a change here acts on both.
static FailureRecord hsiCardFailures[] = {{failElectrical, 1}, {failHeadingGyro, 1}, {}};
static FailureRecord hsiWindowFailures[] = {{failAvionics, 3}, {}};

// Each row is a panel point and the value that belongs to it. The two points lie 20 above and 20
// below the knob's centre at (32, 265), so 30 degrees of course are half a turn of the knob.
// Moving the knob means moving these points with it.
static NonlinearityRow hsiCourseKnobScale[] = {{32, 245, 0}, {32, 285, 30}};
static NonlinearityRow hsiHeadingKnobScale[] = {{268, 245, 0}, {268, 285, 30}};

// The click areas in hsiMouse are tied to this position: they cover x 248 to 288 and y 245 to 285,
// and meet at the knob's centre line, x 268. A knob moved here needs its areas and its scale rows
// moved too.
static Needle hsiHeadingKnob = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiHeadingKnob,
          .x = 268,
          .y = 265,
          .pivotX = 20,
          .pivotY = 20,
          .gauge = &hsiGauge,
          .imageFlags = imageMoving,
          .flags2 = 2},
    .source = token(tokenHeadingBug),
    .table = hsiHeadingKnobScale,
    .tableRows = 2,
};
// Each child list holds one element and a null that ends it, so the tree is a single chain from
// hsiFace down to this knob. The definitions run from the last link to the first, because a list
// takes the address of an element defined above it.
static ElementHeader* hsiCourseKnobChildren[] = {&hsiHeadingKnob.h, nullptr};

static Needle hsiCourseKnob = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiCourseKnob,
          .x = 32,
          .y = 265,
          .pivotX = 20,
          .pivotY = 20,
          .gauge = &hsiGauge,
          .children = hsiCourseKnobChildren,
          .imageFlags = imageMoving},
    .source = token(tokenSelectedCourse),
    .table = hsiCourseKnobScale,
    .tableRows = 2,
};
static ElementHeader* hsiBezelChildren[] = {&hsiCourseKnob.h, nullptr};

static StaticImage hsiBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapHsiBezel,
          .gauge = &hsiGauge,
          .children = hsiBezelChildren,
          .imageFlags = imageMoving},
};
static ElementHeader* hsiCompassFlagChildren[] = {&hsiBezel.h, nullptr};

static Icon hsiCompassFlagIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapHsiCompassFlag,
          .x = 185,
          .y = 42,
          .gauge = &hsiGauge,
          .children = hsiCompassFlagChildren,
          .imageFlags = imagePanelLit},
    .source = token(tokenCompassFailure),
    .hostScale = 1.0,
    .states = 1,
    .callback = hsiCompassFlag,
};
static ElementHeader* hsiBugChildren[] = {&hsiCompassFlagIcon.h, nullptr};

// Turns about (150, 150), the same point as the needles for the course. It has no scale table: the
// angle comes straight from hsiHeadingBug.
static Needle hsiBug = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiHeadingBug,
          .x = 150,
          .y = 150,
          .pivotX = 9,
          .pivotY = 100,
          .gauge = &hsiGauge,
          .children = hsiBugChildren,
          .failures = hsiCardFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenHeadingBug),
    .callback = hsiHeadingBug,
};
static ElementHeader* hsiPointerHeadChildren[] = {&hsiBug.h, nullptr};

// Drawn over the card: the course pointer's head and tail.
static Needle hsiPointerHead = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiCoursePointer,
          .x = 150,
          .y = 150,
          .pivotX = 10,
          .pivotY = 100,
          .gauge = &hsiGauge,
          .children = hsiPointerHeadChildren,
          .failures = hsiCourseFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenCourse),
    .callback = hsiCoursePointer,
};
static ElementHeader* hsiCardChildren[] = {&hsiPointerHead.h, nullptr};

// Turned by the heading alone, with no callback. Its angle scale is 1 where the two bars have -1,
// because the card turns against the heading while the bars must turn the same way as the course
// needles.
static Sprite hsiCard = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapHsiCard,
          .x = 18,
          .y = 18,
          .pivotX = 150,
          .pivotY = 150,
          .gauge = &hsiGauge,
          .children = hsiCardChildren,
          .failures = hsiCardFailures,
          .imageFlags = imageMovingPanelLit},
    .xScale = 1,
    .yScale = 1,
    .angleSource = token(tokenHeading),
    .angleScale = 1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
};
static ElementHeader* hsiCourseFlagChildren[] = {&hsiCard.h, nullptr};

// Carries no failure list; hsiWarningFlag reads the failure tokens itself, so that a failure
// brings the flag into view. The negative pivotX puts the turning point 14 to the left of the
// bitmap, and the flag circles the centre as the course angle changes.
static Needle hsiCourseFlag = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiCourseFlag,
          .x = 150,
          .y = 150,
          .pivotX = -14,
          .pivotY = 40,
          .gauge = &hsiGauge,
          .children = hsiCourseFlagChildren,
          .imageFlags = imagePanelLit},
    .source = token(tokenCourseValid),
    .callback = hsiWarningFlag,
};
static ElementHeader* hsiGlideSlopeFlagChildren[] = {&hsiCourseFlag.h, nullptr};

static Needle hsiGlideSlopeFlag = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiGlideSlopeFlag,
          .x = 150,
          .y = 150,
          .pivotX = 55,
          .pivotY = 14,
          .gauge = &hsiGauge,
          .children = hsiGlideSlopeFlagChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenGlideSlopeValid),
    .callback = hsiWarningFlag,
};
static ElementHeader* hsiGlideSlopeBarChildren[] = {&hsiGlideSlopeFlag.h, nullptr};

// The deviation acts on y here and on x in hsiDeviationBar, so the two bars move at right angles
// to each other within the same turned frame. With a scale of -42, a deviation of 0.5 gives a
// shift of -21.
static Sprite hsiGlideSlopeBar = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapHsiGlideSlopeBar,
          .x = 11,
          .y = 45,
          .pivotX = 150,
          .pivotY = 150,
          .gauge = &hsiGauge,
          .children = hsiGlideSlopeBarChildren,
          .failures = hsiGlideSlopeFailures,
          .imageFlags = imageMovingPanelLit},
    .xSource = token(tokenNavSource),
    .xScale = 1,
    .ySource = token(tokenGlideSlopeDeviation),
    .yScale = -42,
    .angleSource = token(tokenCourse),
    .angleScale = -1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .angleCallback = hsiDeviationAngle,
};
static ElementHeader* hsiDeviationBarChildren[] = {&hsiGlideSlopeBar.h, nullptr};

static Sprite hsiDeviationBar = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapHsiDeviationBar,
          .x = 46,
          .y = 46,
          .pivotX = 150,
          .pivotY = 150,
          .gauge = &hsiGauge,
          .children = hsiDeviationBarChildren,
          .failures = hsiCourseFailures,
          .imageFlags = imageMovingPanelLit},
    .xSource = token(tokenLateralDeviation),
    .xScale = -54,
    .ySource = token(tokenNavSource),
    .yScale = 1,
    .angleSource = token(tokenCourse),
    .angleScale = -1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .angleCallback = hsiDeviationAngle,
};
static ElementHeader* hsiToFromChildren[] = {&hsiDeviationBar.h, nullptr};

static Needle hsiToFromArrow = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiToFrom,
          .x = 150,
          .y = 150,
          .pivotX = 20,
          .pivotY = 35,
          .gauge = &hsiGauge,
          .children = hsiToFromChildren,
          .failures = hsiCourseFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenToFrom),
    .callback = hsiToFrom,
};
static ElementHeader* hsiCoursePointerChildren[] = {&hsiToFromArrow.h, nullptr};

// Must stay ahead of the bars and flags in the tree: it sets hsiCourseAngle for them.
static Needle hsiCoursePointerNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHsiDeviationDots,
          .x = 150,
          .y = 150,
          .pivotX = 104,
          .pivotY = 104,
          .gauge = &hsiGauge,
          .children = hsiCoursePointerChildren,
          .failures = hsiCourseFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenCourse),
    .callback = hsiCoursePointer,
};
static ElementHeader* hsiCourseWindowChildren[] = {&hsiCoursePointerNeedle.h, nullptr};

// The window shows tokenSelectedCourse, the value the course knob sets, while the pointer and the
// bars follow tokenCourse. Three characters are enough for the padded form that hsiCourseWindow
// writes, 000 to 359.
static TextString hsiCourseWindowText = {
    .h = {.kind = kindTextString,
          .bitmapId = bitmapNone,
          .x = 128,
          .y = 182,
          .gauge = &hsiGauge,
          .children = hsiCourseWindowChildren,
          .failures = hsiWindowFailures,
          .imageFlags = imageGlowing},
    .source = {token(tokenSelectedCourse), token(tokenSelectedCourse)},
    .boxWidth = 45,
    .boxHeight = 14,
    .textColour = 0x9f9fa9,
    .backgroundColour = 0x000000,
    .highlightColour = 0xffffff,
    .fontFace = "Arial",
    .fontWeight = fontBold,
    .charset = charsetDefault,
    .formatFlags = textCentredLine,
    .chars = 3,
    .callback = hsiCourseWindow,
};
static ElementHeader* hsiFaceChildren[] = {&hsiCourseWindowText.h, nullptr};

static StaticImage hsiFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapHsiFace,
          .gauge = &hsiGauge,
          .children = hsiFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* hsiRoot[] = {&hsiFace.h, nullptr};

// The down arrow on the left half of each knob, which lowers the value; the up arrow on the right,
// which raises it.
static MouseArea hsiMouse[] = {
    parentBegin(0),
    tooltipHelp(12436),
    clickArea({248, 245, 20, 40}, cursorDownArrow, flagsClickRepeatRight, hsiHeadingDown),
    clickArea({268, 245, 20, 40}, cursorUpArrow, flagsClickRepeatRight, hsiHeadingUp),
    clickArea({12, 245, 20, 40}, cursorDownArrow, flagsClickRepeatRight, hsiCourseDown),
    clickArea({32, 245, 20, 40}, cursorUpArrow, flagsClickRepeatRight, hsiCourseUp),
    parentEnd(),
    tableEnd(),
};

GaugeHeader hsiGauge = {
    .version = headerVersion,
    .name = "HSI",
    .rootList = hsiRoot,
    .widthMm = 120,
    .mouseTable = hsiMouse,
};

// ---- state ----

// Course minus heading, degrees: written by the course pointer, read later in the same update.
static double hsiCourseAngle = 0;

// ---- callbacks ----

static void setHidden(ElementHeader* element, bool hidden) {
    // Both branches are needed: imageFlags keeps its bits between updates, so an element hidden
    // once would stay hidden if the bit were not cleared again. The other flag bits are left as
    // they are.
    if (hidden)
        element->imageFlags |= imageHidden;
    else
        element->imageFlags &= ~static_cast<uint32_t>(imageHidden);
}

// Serves both the dots and the pointer's head, so it stores the angle twice in an update; the
// dots' call is the one the bars and flags depend on.
static double KESTOVAR_CALL hsiCoursePointer(ElementHeader* element) {
    // The difference is not brought into 0 to 360. Course 10 with heading 350 gives -340, which is
    // the same direction as 20.
    hsiCourseAngle = needleValue(element) - readVar(tokenHeading);
    return hsiCourseAngle;
}

// Value -1 turns the arrow round by half a circle, 0 hides it, and other values leave it along the
// course. With course 90 and heading 30, the angle is 60 for a value of 1 and 240 for -1.
static double KESTOVAR_CALL hsiToFrom(ElementHeader* element) {
    double heading = readVar(tokenHeading);
    double course = readVar(tokenCourse);
    double toFrom = needleValue(element);
    setHidden(element, toFrom == 0);
    return course - heading + (toFrom == -1 ? 180 : 0);
}

// Ignores the element and its angle source, and hands back what hsiCoursePointer stored. If a bar
// came before the dots in the chain, it would turn by the angle of the previous update.
static double KESTOVAR_CALL hsiDeviationAngle(ElementHeader*) {
    return hsiCourseAngle;
}

// The course and glide-slope flags: shown (not hidden) while their signal counts as 0.
static double KESTOVAR_CALL hsiWarningFlag(ElementHeader* element) {
    // Starts from the element's own token, which lets one callback serve both flags. The checks
    // below can only force the signal to 0, never restore it.
    double signal = needleValue(element);
    if (readIntVar(tokenInstrumentFailure) != 0)
        signal = 0;
    // Receiver failure, supply and the NAV1 power switch count only while the source selector is
    // 0. With another source they are passed over, and only the element's token and the instrument
    // failure decide.
    if (readVar(tokenNavSource) == 0) {
        if (readIntVar(tokenReceiverFailure) != 0)
            signal = 0;
        // A supply exactly at lowestSupply still counts as enough.
        if (readVar(tokenNavSupply) < lowestSupply)
            signal = 0;
        if (nav1PowerOn == 0)
            signal = 0;
    }
    setHidden(element, signal != 0);
    // The angle is returned even when the flag is hidden, so it is already in line with the course
    // when it appears.
    return hsiCourseAngle;
}

// Left unwrapped like the course angle: bug 20 with heading 350 gives -330, the same direction as
// 30.
static double KESTOVAR_CALL hsiHeadingBug(ElementHeader* element) {
    return needleValue(element) - readVar(tokenHeading);
}

static double KESTOVAR_CALL hsiCompassFlag(ElementHeader* element) {
    int32_t failed = iconIntValue(element);
    // An instrument failure shows the flag even when the compass token itself reports none.
    if (readIntVar(tokenInstrumentFailure) != 0)
        failed = 1;
    return lamp(failed != 0);
}

static double KESTOVAR_CALL hsiCourseWindow(ElementHeader* element) {
    // The cast holds only because this callback is attached to a TextString; it must not be given
    // to another kind of element.
    auto* text = reinterpret_cast<TextString*>(element);
    double course = text->source[0].value;
    // Without a buffer there is nowhere to write, and the number is still returned. The format
    // pads with zeros to three digits, so 5 shows as 005.
    if (text->buffer != nullptr)
        writeFormatted(text, "%03.0f", course);
    return course;
}

// A click (0x20000000) steps 1 degree, a right click alone 10, wrapping at 0 and 360. The token
// is brought to a whole degree first, so that the event always carries 0 to 359.
static void stepKnob(int32_t source, int32_t keyEvent, uint32_t flags, bool up) {
    // Reads the token afresh on each call, so a step starts from the simulator's value and not
    // from the last one sent.
    int32_t degrees = wholeDegrees(readVar(source));
    int32_t next;
    // The left button is tested first and wins if both bits are set. For the steps of 10, up from
    // 355 gives 5 and down from 4 gives 354, so the last digit is kept across north. Flags with
    // neither bit send no event.
    if ((flags & mouseLeftClick) != 0)
        next = up ? (degrees >= 359 ? 0 : degrees + 1) : (degrees <= 0 ? 359 : degrees - 1);
    else if ((flags & mouseRightClick) != 0)
        next = up ? (degrees > 349 ? degrees - 350 : degrees + 10)
                  : (degrees < 10 ? degrees + 350 : degrees - 10);
    else
        return;
    triggerKeyEvent(keyEvent, next);
}

// The four handlers differ only in token, event and direction. The mouse point is not needed,
// since each half of a knob has its own area and handler.
static int32_t KESTOVAR_CALL hsiHeadingDown(MousePoint*, uint32_t flags) {
    stepKnob(tokenHeadingBug, keyHeadingBugSet, flags, false);
    return 0;
}

static int32_t KESTOVAR_CALL hsiHeadingUp(MousePoint*, uint32_t flags) {
    stepKnob(tokenHeadingBug, keyHeadingBugSet, flags, true);
    return 0;
}

// Steps the selected course, not tokenCourse, so the knob, its window and the event agree on one
// value.
static int32_t KESTOVAR_CALL hsiCourseDown(MousePoint*, uint32_t flags) {
    stepKnob(tokenSelectedCourse, keyCourseSet, flags, false);
    return 0;
}

static int32_t KESTOVAR_CALL hsiCourseUp(MousePoint*, uint32_t flags) {
    stepKnob(tokenSelectedCourse, keyCourseSet, flags, true);
    return 0;
}
