/*
 * Looks up each listed control in a form and compares its place, text and font with the table,
 * carrying on after a failure so that one run reports every mismatch.
 */
#include "ControlPlaces.h"

#include <QGroupBox>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

void ExpectControlsAtTheirPlaces(const QWidget *form, std::span<const ControlPlace> places, int points) {
    for (const ControlPlace &place : places) {
        SCOPED_TRACE(place.name);
        const auto *control = form->findChild<QWidget *>(QString::fromLatin1(place.name));
        if (control == nullptr) {
            ADD_FAILURE() << "no control of that name";
            continue;
        }
        // mapTo adds up the offsets of the parents in between, so a control at (5, 5) in a group
        // box at (10, 20) is expected at (15, 25).
        EXPECT_EQ(QRect(control->mapTo(form, QPoint()), control->size()), place.geometry);
        if (place.text != nullptr) {
            const auto *box = qobject_cast<const QGroupBox *>(control);
            const QString text = box != nullptr ? box->title() : control->property("text").toString();
            EXPECT_EQ(text, QString::fromUtf8(place.text));
        }
        if (points > 0) {
            EXPECT_EQ(control->font().pixelSize(), points);
        }
    }
}
