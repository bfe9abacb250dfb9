// Build step: creates the encrypted auction database delivered beside the executable
// from the schema file.   pivex_make_database <schema.sql> <Pivex.pvx>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "foundations/store/dao.h"
#include "foundations/store/database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: pivex_make_database <schema.sql> <database file>\n";
        return 2;
    }
    QFile schema(args[1]);
    if (!schema.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    const QString script = QString::fromUtf8(schema.readAll());
    const QString cible = args[2];
    const QString provisoire = cible + QStringLiteral(".tmp");
    QFile::remove(provisoire);
    try {
        auto base = Dao::Database::CreateDatabase(provisoire, Gestion_BDD::Mot_De_Passe_Base);
        base->ExecuteScript(script);
        base->Close();
        // Check the result opens as the program opens it.
        Dao::Database::OpenDatabase(provisoire, Gestion_BDD::Mot_De_Passe_Base)->Close();
    } catch (const Dao::Erreur& e) {
        err << "pivex_make_database: " << e.Description() << "\n";
        QFile::remove(provisoire);
        return 1;
    }
    QFile::remove(cible);
    if (!QFile::rename(provisoire, cible)) {
        err << "cannot write " << cible << "\n";
        return 1;
    }
    return 0;
}
