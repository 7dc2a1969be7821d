#pragma once

#include <QDialog>

class QLabel;

namespace zindle {

class AppModel;
struct PlatformProfile;

// The about dialog: who made the game, its licence, a link to its repository, what the
// launcher is and what it downloads.
class AboutView : public QDialog {
    Q_OBJECT

public:
    AboutView(const AppModel& model, const PlatformProfile& profile, QWidget* parent);

    QLabel* link() const { return m_link; }

private:
    QLabel* m_link;
};

} // namespace zindle
