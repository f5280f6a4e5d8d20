#pragma once

#include <QCursor>
#include <QPixmap>

// The program's own pictures, each drawn once on first use and kept until the
// program ends. A picture that cannot be loaded comes back empty and is tried
// again on the next call; callers show nothing in its place.
//
// All pictures have transparent backgrounds: the alert and About windows show
// them on the window's own colour, and the three alarm marks are badges in the
// lower right corner, meant to be drawn over the whole of the application icon.

// Marks for the application icon when a deviation, low-limit or high-limit
// alarm fires (128 × 128).
const QPixmap &alarmicon();
const QPixmap &alarmiconlow();
const QPixmap &alarmiconhigh();

// The alert window's icon (62 × 66).
const QPixmap &alerticon();

// The product's logo (160 × 64) and the maker's logo (518 × 49) of the About window.
const QPixmap &zolmlogo();
const QPixmap &corvane();

// The application icon (128 × 128), the canvas the alarm marks are drawn on.
const QPixmap &vapomonIcon();

// The pointing hand shown over the About window's link; the standard arrow
// while its picture cannot be loaded.
const QCursor &Finger();
