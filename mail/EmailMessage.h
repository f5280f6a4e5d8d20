#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One e-mail as its producer builds it: recipients, subject, plain-text
// body; the queue adds the sender and the X-Mailer header.
struct EmailMessage {
    QString FromAddress;
    QStringList Recipients;
    QString Subject;
    QString BodyPlainText;
    QList<QPair<QString, QString>> Headers; // further header lines, in order

    void AddRecipient(const QString &address) { Recipients.append(address); }
    void AppendHeader(const QString &name, const QString &value) { Headers.append({name, value}); }
};
