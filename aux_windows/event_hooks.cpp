/*
 * Attaches small event filters so that plain functions can see or swallow one event type on a
 * widget. Sur_Evenement makes a Crochet_Evenement child of the target and installs it as the
 * target's filter. Sur_Touche_Caractere builds on it: each key press that types a character
 * becomes a code that a classic KeyPress handler can change, and the key is swallowed when the
 * handler sets the code to zero.
 */
#include "aux_windows/event_hooks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

class Crochet_Evenement : public QObject {
public:
    Crochet_Evenement(QObject* cible, QEvent::Type type, std::function<bool(QEvent*)> fonction)
        : QObject(cible), type_(type), fonction_(std::move(fonction)) {}

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        // Any other event type passes through untouched, and so does every event when the function
        // is empty.
        if (evenement->type() != type_ || !fonction_) return false;
        return fonction_(evenement);
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent*)> fonction_;
};

}  // namespace

void Sur_Evenement(QObject* cible, QEvent::Type type, std::function<bool(QEvent*)> fonction) {
    if (!cible) return;
    cible->installEventFilter(new Crochet_Evenement(cible, type, std::move(fonction)));
}

bool Touche_De_Deplacement(const QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    switch (static_cast<const QKeyEvent*>(e)->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

void Sur_Touche_Caractere(QObject* cible, std::function<void(int&)> gestionnaire) {
    const auto crochet = [gestionnaire = std::move(gestionnaire)](QEvent* e) {
        // Returning false sends Tab and lone modifier keys on to the control without the handler
        // seeing them.
        if (Touche_De_Deplacement(e)) return false;
        const auto* touche = static_cast<QKeyEvent*>(e);
        const QString texte = touche->text();
        if (texte.isEmpty()) return false;
        // X11 gives the Delete key the character 127; it types nothing and edits the box.
        if (touche->key() == Qt::Key_Delete || texte.at(0).unicode() == 127) return false;
        int KeyAscii = texte.at(0).unicode();
        gestionnaire(KeyAscii);
        // If a handler sets 65 to 0, the filter returns true and the box never gets the key. Any
        // non-zero value lets the original key through unchanged, even a changed value.
        return KeyAscii == 0;
    };
    Sur_Evenement(cible, QEvent::KeyPress, crochet);
    // An editable list types into its own line box: the key reaches one of the two.
    if (auto* boite = qobject_cast<QComboBox*>(cible); boite && boite->lineEdit())
        Sur_Evenement(boite->lineEdit(), QEvent::KeyPress, crochet);
}

}  // namespace ui
