#pragma once

#include <QString>

// What one data row shows: the texts of the main window's labels.
struct DataRowFields {
    QString sampleTime;
    QString sensorName;
    QString temperature;
    QString temperatureUnit;
    QString humidity;
    QString dewPoint;
    QString dewPointUnit;
};

// The row of a good sample: five fields joined by TABs; the unit texts follow
// their numbers directly unless skipUnits.
QString BuildDataRow(const DataRowFields &fields, bool skipUnits);

// The row of a failed sample: time of writing, sensor name, status text.
QString BuildErrorRow(const QString &timeOfWriting, const QString &sensorName, const QString &statusText);

// A field's text with every character that some reader ends a line at (TAB
// among the controls) made a blank, so that it can neither add fields nor
// split the row, and without the halves of characters that a cut leaves.
// The sensor-name field holds its text in this form as it is typed.
QString AsRowField(const QString &text);
