#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

// A field's key rule, given each typed key as one character (as
// KeyDownCharacter sees it); true swallows the key. The keys the rule never
// sees reach the field unchanged.
class KeyFilter : public QObject {
  public:
    using Rule = std::function<bool(const QString &key)>;

    // The filter lives as long as the field.
    static void Install(QLineEdit *field, Rule rule);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    KeyFilter(QLineEdit *field, Rule rule);

    Rule rule;
};
