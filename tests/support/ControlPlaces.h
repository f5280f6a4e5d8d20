#pragma once

#include <QRect>
#include <span>

class QWidget;

// A control of a form as drawn: its objectName, its place in the form's
// coordinates (also inside a group box or on a tab), and its text (a group
// box's title); a null text is not checked.
struct ControlPlace {
    const char *name;
    QRect geometry;
    const char *text = nullptr;
};

// Checks that each control is found by name inside form, lies at its place
// in form's coordinates and shows its text; given points, also that its
// font is that many pixels high.
void ExpectControlsAtTheirPlaces(const QWidget *form, std::span<const ControlPlace> places, int points = 0);
