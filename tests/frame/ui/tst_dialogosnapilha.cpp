// No dialog of the program is both an object of a routine's scope (a local variable, or held by a
// std::unique_ptr) and a child that its parent frees: when the parent goes while the dialog's loop runs, Qt
// frees the dialog with it, and leaving the scope would free it again. Such dialogs go through DialogoLocal.
//
// A guard over the source text, not a parser: the classes that derive from one of Qt's dialogs, directly or
// through the program's own classes (src/**/*.h and *.cpp), then, in src/**/*.cpp, the local variables and
// unique_ptrs of those types whose arguments name a parent ("this", "parent", "pai", "janela", the active
// window). Each offender is listed as file:line.
#include "PastasTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

// Qt's dialog classes the program's dialogs derive from.
const char *const RAIZES[] = {
    "QDialog",         "QMessageBox",          "QFileDialog",      "QPrintPreviewDialog",
    "QPrintDialog",    "QAbstractPrintDialog", "QPageSetupDialog", "QInputDialog",
    "QProgressDialog", "QColorDialog",         "QFontDialog",      "QErrorMessage",
    "QWizard"};

// Places that keep a scoped dialog with a parent on purpose: file below src/ and the variable's name.
struct Excecao {
    const char *arquivo;
    const char *variavel;
};
const Excecao EXCECOES[] = {
    // The main window's modal forms belong to the main window itself, which outlives every loop it starts
    // (it is freed after the program's own loop has ended).
    {"frame/ui/UPrincipalMT8.cpp", "dialogo"},
};

// The class names of the text with their base classes.
QHash<QString, QStringList> basesDasClasses(const QString &texto)
{
    static const QRegularExpression classe(
        QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    static const QRegularExpression base(QStringLiteral(
        R"((?:public|protected|private)?\s*(?:virtual\s+)?(?:\w+::)*(\w+)\s*(?:<[^>]*>)?\s*$)"));
    QHash<QString, QStringList> r;
    for (auto it = classe.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const QString &b : m.captured(2).split(QLatin1Char(','))) {
            const QRegularExpressionMatch mb = base.match(b.trimmed());
            if (mb.hasMatch())
                r[m.captured(1)] << mb.captured(1);
        }
    }
    return r;
}

// Qt's dialogs and every class that derives from one, by the bases found in the texts.
QSet<QString> classesDeDialogo(const QStringList &textos)
{
    QHash<QString, QStringList> bases;
    for (const QString &t : textos) {
        const auto deste = basesDasClasses(t);
        for (auto it = deste.begin(); it != deste.end(); ++it)
            bases[it.key()] << it.value();
    }
    QSet<QString> dialogos;
    for (const char *r : RAIZES)
        dialogos << QLatin1String(r);
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = bases.begin(); it != bases.end(); ++it) {
            if (dialogos.contains(it.key()))
                continue;
            for (const QString &b : it.value()) {
                if (dialogos.contains(b)) {
                    dialogos << it.key();
                    mudou = true;
                    break;
                }
            }
        }
    }
    return dialogos;
}

struct Achado {
    int linha;
    QString variavel;
    QString declaracao;
};

// The declarations of the text that keep a dialog of the given types in a scope, made with a parent.
QList<Achado> dialogosComPai(const QString &texto, const QSet<QString> &tipos)
{
    QStringList nomes(tipos.begin(), tipos.end());
    std::sort(nomes.begin(), nomes.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QString alternativas = nomes.join(QLatin1Char('|'));
    // "TFrmPesquisar dlg(this);", "const QPrintPreviewDialog previa{&impressora, pai};"
    const QRegularExpression local(
        QStringLiteral(R"(^[ \t]+(?:const\s+)?(?:\w+::)*(?:%1)\s+(\w+)\s*[({]([^;]*?)[)}]\s*;)")
            .arg(alternativas),
        QRegularExpression::MultilineOption);
    // "std::unique_ptr<QDialog> dlg(fabrica(this));", "auto d = std::make_unique<TFrmX>(this);"
    const QRegularExpression ponteiro(
        QStringLiteral(
            R"((?:(\w+)\s*=\s*)?(?:std::)?(?:unique_ptr|make_unique|QScopedPointer)\s*<\s*(?:const\s+)?)"
            R"((?:\w+::)*(?:%1)\s*>\s*(\w*)\s*[({]([^;]*?)[)}]\s*;)")
            .arg(alternativas));
    static const QRegularExpression pai(QStringLiteral(
        R"(\bthis\b|\bparent\b|\bpai\b|\bjanela\b|activeWindow\s*\(\s*\)|parentWidget\s*\(\s*\)|\bwindow\s*\(\s*\))"));
    QList<Achado> r;
    auto linhaDe = [&texto](qsizetype pos) { return int(texto.left(pos).count(QLatin1Char('\n'))) + 1; };
    for (auto it = local.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).contains(pai))
            r.append({linhaDe(m.capturedStart()), m.captured(1), m.captured(0).trimmed()});
    }
    for (auto it = ponteiro.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3).contains(pai))
            r.append({linhaDe(m.capturedStart()), m.captured(2).isEmpty() ? m.captured(1) : m.captured(2),
                      m.captured(0).trimmed()});
    }
    return r;
}

QString textoDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool excecao(const QString &relativo, const QString &variavel)
{
    for (const Excecao &e : EXCECOES)
        if (relativo == QLatin1String(e.arquivo) && variavel == QLatin1String(e.variavel))
            return true;
    return false;
}

class TstDialogosNaPilha : public QObject
{
    Q_OBJECT

  private slots:
    // The guard's patterns on small texts, so that a pattern that stopped matching cannot pass the tree.
    void padroes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("acusado");
        // clang-format off
        QTest::newRow("na pilha com this")          << "    TFrmPesquisar dlg(this);" << true;
        QTest::newRow("pai entre os argumentos")    << "    TFrmLicitTemp licit(Cbent->currentText(), this);" << true;
        QTest::newRow("pai de fora")                << "    DialogoArquivo d(pai, titulo, inicial, true);" << true;
        QTest::newRow("janela ativa")               << "    TFRelatorio f(dm, QApplication::activeWindow());" << true;
        QTest::newRow("dialogo do Qt")              << "    QPrintPreviewDialog previa(&impressora, pai);" << true;
        QTest::newRow("derivado de derivado")       << "    TFrmBase2 b(this);" << true;
        QTest::newRow("unique_ptr de fabrica")      << "        std::unique_ptr<QDialog> dlg(fabrica(this, escolha));" << true;
        QTest::newRow("make_unique")                << "    auto d = std::make_unique<TFrmPesquisar>(this);" << true;
        QTest::newRow("sem pai")                    << "    TFrmPesquisar dlg;" << false;
        QTest::newRow("sem pai, com argumentos")    << "    TFrmFundo f(nivel);" << false;
        QTest::newRow("pelo DialogoLocal")          << "    DialogoLocal<TFrmPesquisar> dlg(this);" << false;
        QTest::newRow("fabrica pelo DialogoLocal")  << "    auto d = DialogoLocal<QDialog>::adotar(f(this));" << false;
        QTest::newRow("unique_ptr sem pai")         << "    std::unique_ptr<TFrmFundoBase> fundo(criarFundo(nivel));" << false;
        QTest::newRow("outro tipo")                 << "    QLineEdit campo(this);" << false;
        // clang-format on
    }
    void padroes()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, acusado);
        const QString cabecalho = QStringLiteral("class TFrmPesquisar : public DialogoSelecao {};\n"
                                                 "class DialogoSelecao : public QDialog {};\n"
                                                 "class TFrmBase : public QDialog, public Outra {};\n"
                                                 "class TFrmBase2 final : public TFrmBase {};\n"
                                                 "class TFrmLicitTemp : public QDialog {};\n"
                                                 "class DialogoArquivo : public QFileDialog {};\n"
                                                 "class TFRelatorio : public QDialog {};\n"
                                                 "class TFrmFundo : public QDialog {};\n"
                                                 "class TFrmFundoBase : public QDialog {};\n");
        const QSet<QString> tipos = classesDeDialogo({cabecalho});
        QCOMPARE(
            dialogosComPai(QStringLiteral("void f()\n{\n") + codigo + QStringLiteral("\n}\n"), tipos).size(),
            acusado ? 1 : 0);
    }

    void nenhumDialogoComPaiNoEscopo()
    {
        const QString raiz = QDir::cleanPath(aplicFonte("/src"));
        QStringList cabecalhos;
        QHash<QString, QString> fontes; // path below src/ -> text
        for (QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString caminho = it.next();
            const QString texto = textoDoArquivo(caminho);
            cabecalhos << texto;
            if (caminho.endsWith(QLatin1String(".cpp")))
                fontes.insert(QDir(raiz).relativeFilePath(caminho), texto);
        }
        QVERIFY2(fontes.size() > 100, qPrintable(raiz));
        const QSet<QString> tipos = classesDeDialogo(cabecalhos);
        // The program's own dialogs are found, each through its chain of bases.
        for (const char *conhecido :
             {"TFrmPesquisar", "TFrmLocEmpresa", "TFrmCadastro", "TFrmRPPSAdm", "DialogoArquivo"})
            QVERIFY2(tipos.contains(QLatin1String(conhecido)), conhecido);

        QStringList ofensores;
        for (auto it = fontes.cbegin(); it != fontes.cend(); ++it)
            for (const Achado &a : dialogosComPai(it.value(), tipos))
                if (!excecao(it.key(), a.variavel))
                    ofensores << QStringLiteral("src/%1:%2: %3").arg(it.key()).arg(a.linha).arg(a.declaracao);
        ofensores.sort();
        // One line each: the message of a failed check is cut after a thousand or so characters.
        for (const QString &o : std::as_const(ofensores))
            qWarning().noquote() << o;
        QVERIFY2(
            ofensores.isEmpty(),
            qPrintable(QStringLiteral("%1 diálogo(s) com pai no escopo de uma rotina, listados acima: use "
                                      "DialogoLocal")
                           .arg(ofensores.size())));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstDialogosNaPilha)
#include "tst_dialogosnapilha.moc"
