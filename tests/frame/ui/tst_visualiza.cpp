// The viewer and editor of XML folders on a program folder of its own: a reference folder (with
// VERSAO.XML) and a load folder (without), packets in the three forms, the save that replaces the file in
// the form it was read, malformed files, the typed filter, the manual MD5 list and the folders the screen
// remembers in TCEMTPARAM.INI.
#include "AmbienteTelas.h"
#include "ArquivoIni.h"
#include "CaminhoDB.h"
#include "FormsVisualizador.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "UPrincipalMT8.h"
#include "UVisualiza.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Three rows built so that each test has something to trip on: accents and the XML characters `"`,
// `&`, `<` and `>` in the names, a null date in 002, and a null quantity, rate and value in 003.
// The expected sums, filter counts and sort orders further down are worked out from these values,
// so changing one here changes them too.
TabelaMemoria materiais()
{
    TabelaMemoria t(
        {DefCampo::texto(QStringLiteral("MAT_Codigo"), 10), DefCampo::texto(QStringLiteral("MAT_Nome"), 40),
         DefCampo::inteiro(QStringLiteral("MAT_Qtde")), DefCampo::real(QStringLiteral("MAT_Taxa")),
         DefCampo::data(QStringLiteral("MAT_Data")), DefCampo::texto(QStringLiteral("MAT_Valor"), 16)});
    t.acrescentar({QStringLiteral("001"), QStringLiteral("ÁGUA MINERAL"), 3, 1.5, QDate(2017, 1, 31),
                   QStringLiteral("10.50")});
    t.acrescentar({QStringLiteral("002"), QStringLiteral("CAFÉ \"EXTRA\" & <AÇÚCAR>"), 7, 100.0, QVariant(),
                   QStringLiteral("2.25")});
    t.acrescentar({QStringLiteral("003"), QStringLiteral("ARROZ"), QVariant(), QVariant(), QDate(2017, 2, 1),
                   QVariant()});
    // Merges the three insertions into the base data, so the table handed out carries no pending
    // changes of its own and a count read after an edit is that of the edit.
    t.mesclarAlteracoes();
    return t;
}

// Gives an empty array both for a file that cannot be opened and for an empty one. Comparisons of
// stored bytes go through here, so they look at the disk and not at what the screen holds.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so older content is replaced, and the QFile closes on return, which puts
// the bytes on disk before the screen reads them. A failing QVERIFY here leaves only this helper:
// the test is marked as failed, but the caller goes on.
void gravar(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Flattens the column definitions into one string, such as `MAT_Codigo:<type>:10,...`, so that a
// single comparison covers name, type, width and column order, and a mismatch prints both layouts.
QString assinaturaColunas(const TabelaMemoria &t)
{
    QStringList r;
    for (const DefCampo &c : t.campos())
        r << QStringLiteral("%1:%2:%3").arg(c.nome).arg(int(c.tipo)).arg(c.largura);
    return r.join(QLatin1Char(','));
}

// The tests call the form's handlers (FormShow, edtLocalExit, BtnSalvarClick and so on) directly
// instead of going through window events. A handler can therefore be run while its button is
// disabled, and setting a text or a combo entry has to be followed by the matching handler call.
class TstVisualiza : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    // Runs before each test and each data row, so a test may overwrite or damage the files without
    // affecting the next one.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // These two files are the count of 2 that the reference folder tests expect, also when
        // they check that a failed save left nothing behind.
        QVERIFY(m_amb.criarReferencia(
            {{QStringLiteral("VERSAO.XML"), AmbienteTelas::versaoReferencia()},
             {QStringLiteral("MATERIAIS.XML"), materiais()}}));
        // The path keeps its final slash: tests append file names straight to it, and one of them
        // swaps that last character for a backslash.
        m_carga = m_amb.pasta() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/");
        QVERIFY(QDir().mkpath(m_carga));
        // One file that may be edited in a load folder and one that may not, with the same
        // content, so the difference in behaviour comes from the name alone.
        salvarPacote(materiais(), m_carga + QStringLiteral("MOVIMENTO_MATERIAL.XML"), FormaPacote::XmlUtf8);
        salvarPacote(materiais(), m_carga + QStringLiteral("EMPENHO.XML"), FormaPacote::XmlUtf8);
    }
    void cleanup() { m_amb.liberar(); }

    // Opening shows the reference folder, editable throughout, with nothing enabled until a file is chosen.
    void abreNaPastaDeReferencia()
    {
        TFrmVisualiza f;
        f.FormShow();
        QCOMPARE(f.edtLocal->text(), m_amb.pastaReferencia());
        QCOMPARE(f.Lista->count(), 2);
        QVERIFY(f.FazEdicao);
        // The panel pads the number of files to three digits and the number of records to six, so
        // 2 files read `002` and 3 records read `000003`.
        QCOMPARE(f.Painel[0]->text(), QStringLiteral("   Foi encontrado 002 Arquivo(s)"));
        QVERIFY(!f.BtnSalvar->isEnabled() && !f.BtnInserir->isEnabled() && !f.BtnExcluir->isEnabled());
        QVERIFY(!f.BtnFiltrar->isEnabled());
        // isHidden() reports the widget's own hidden flag, whereas isVisible() would also be false
        // for a child of a window that is not on screen. That is why the visibility checks in this
        // class use the former.
        QVERIFY(f.BtnGerarAssinatura->isHidden());

        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QVERIFY(f.cdsAberto());
        QVERIFY(f.modelo()->editavel());
        QVERIFY(f.LabAviso->isHidden());
        QVERIFY(f.BtnSalvar->isEnabled() && f.BtnInserir->isEnabled() && f.BtnExcluir->isEnabled());
        QVERIFY(f.BtnFiltrar->isEnabled());
        QVERIFY(f.BtnGerarAssinatura->isHidden());
        QCOMPARE(f.Painel[1]->text(), QStringLiteral("   Foi encontrado 000003 Registro(s)"));
    }

    // In a load folder only MOVIMENTO_MATERIAL.XML may be edited; the others open read-only with the warning.
    void pastaDeCargaSoEditaMovimentoMaterial()
    {
        TFrmVisualiza f;
        f.FormShow();
        f.edtLocal->setText(m_carga);
        // Leaving the field is what makes the form take the typed folder: it lists the files again
        // and sets FazEdicao anew.
        f.edtLocalExit();
        QVERIFY(!f.FazEdicao);
        QCOMPARE(f.Lista->count(), 2);

        f.abrirArquivo(QStringLiteral("EMPENHO.XML"));
        QVERIFY(f.cdsAberto());
        QVERIFY(!f.modelo()->editavel());
        QVERIFY(!f.LabAviso->isHidden());
        QVERIFY(!f.BtnSalvar->isEnabled());
        QVERIFY(f.BtnGerarAssinatura->isHidden());
        QVERIFY(f.BtnFiltrar->isEnabled());

        // Opened after the read-only file on purpose: the warning must go away and the buttons
        // come back, which shows that the permission is worked out again for each file and not
        // once per folder.
        f.abrirArquivo(QStringLiteral("MOVIMENTO_MATERIAL.XML"));
        QVERIFY(f.modelo()->editavel());
        QVERIFY(f.LabAviso->isHidden());
        QVERIFY(f.BtnSalvar->isEnabled());
        QVERIFY(!f.BtnGerarAssinatura->isHidden());
    }

    // An edited packet is saved whole in the form it was read; the packet reader gives back the same
    // columns, the edited value, the inserted row, not the deleted one, and no change log.
    void salvarVoltaPeloLeitor_data()
    {
        // The form travels as an int and is cast back to FormaPacote where it is used. Each row
        // runs the whole round trip below in one of the three forms.
        QTest::addColumn<int>("forma");
        QTest::newRow("UTF-8") << int(FormaPacote::XmlUtf8);
        QTest::newRow("ANSI") << int(FormaPacote::XmlAnsi);
        QTest::newRow("binário") << int(FormaPacote::Binario);
    }
    void salvarVoltaPeloLeitor()
    {
        QFETCH(int, forma);
        const QString arquivo = m_amb.pastaReferencia() + QStringLiteral("MATERIAIS.XML");
        // Rewrites the packet from init() in the form under test. It has to happen before the file
        // is opened, because the screen remembers the form it read and saves in that one.
        salvarPacote(materiais(), arquivo, FormaPacote(forma));

        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QCOMPARE(int(f.formaAtual()), forma);
        ModeloTabela *m = f.modelo();
        const int nome = m->colunaDoCampo(QStringLiteral("MAT_Nome"));
        QVERIFY(m->setData(m->index(0, nome), QStringLiteral("ÁGUA COM GÁS 'X'")));
        // Deletion acts on the current row, so row 1 (code 002) is made current first.
        f.DBGrid1->setCurrentIndex(m->index(1, 0));
        f.BtnExcluirClick();
        f.BtnInserirClick();
        // The inserted row is expected at the end: 001 and 003 are left after the deletion, the
        // new row makes 3, so its index is 2. Taking the index before the insertion would point at
        // 003.
        const int nova = m->rowCount() - 1;
        QVERIFY(m->setData(m->index(nova, m->colunaDoCampo(QStringLiteral("MAT_Codigo"))),
                           QStringLiteral("004")));
        // Text is written into an integer column, as a cell editor would do; the value read back
        // from the file below must be the number 12.
        QVERIFY(
            m->setData(m->index(nova, m->colunaDoCampo(QStringLiteral("MAT_Qtde"))), QStringLiteral("12")));
        // A filter on the screen does not keep the hidden rows out of the file.
        f.memoFiltro->setPlainText(QStringLiteral("MAT_Codigo = '001'"));
        f.BtnFiltrarClick();
        QCOMPARE(m->rowCount(), 1);
        // mensagens() hands over the collected messages and empties the list. Calling it here
        // drops whatever came before, so the next comparison sees just what the save reports.
        m_amb.mensagens();

        f.BtnSalvarClick();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivo Salvo com Sucesso!")});
        const QByteArray bytes = conteudo(arquivo);
        // The form is recognised from the first 64 bytes of what was stored, independently of what
        // the screen believes it wrote.
        QCOMPARE(reconhecerForma(bytes.left(64)), std::optional<FormaPacote>(FormaPacote(forma)));
        QVERIFY(!bytes.contains("RowState"));
        QVERIFY(!bytes.contains("CHANGE_LOG"));
        const TabelaMemoria lida = lerPacote(arquivo);
        QCOMPARE(assinaturaColunas(lida), assinaturaColunas(materiais()));
        QCOMPARE(lida.alteracoesPendentes(), 0);
        // The file must hold 001, 003 and 004 in that order, although the filter was showing a
        // single row when it was saved.
        QCOMPARE(lida.quantidade(), 3);
        QCOMPARE(lida.texto(0, QStringLiteral("MAT_Nome")), QStringLiteral("ÁGUA COM GÁS 'X'"));
        QCOMPARE(lida.texto(1, QStringLiteral("MAT_Codigo")), QStringLiteral("003"));
        QCOMPARE(lida.texto(2, QStringLiteral("MAT_Codigo")), QStringLiteral("004"));
        QCOMPARE(lida.inteiro(2, QStringLiteral("MAT_Qtde")), 12);
        // A column never filled in the inserted row must come back as null, not as an empty text.
        QVERIFY(lida.nulo(2, lida.indiceCampo(QStringLiteral("MAT_Nome"))));
        QCOMPARE(lida.real(0, QStringLiteral("MAT_Taxa")), 1.5);
        QCOMPARE(lida.data(0, QStringLiteral("MAT_Data")), QDate(2017, 1, 31));
        // The screen keeps working on what was saved: saving again writes the same bytes.
        QCOMPARE(f.Cds().alteracoesPendentes(), 0);
        f.BtnSalvarClick();
        QCOMPARE(conteudo(arquivo), bytes);
    }

    // A file that is not a readable packet gives a message, leaves the grid closed and is not touched.
    void arquivoMalFormado_data()
    {
        // Each row breaks the packet at a different stage: no packet at all, no bytes, XML cut
        // inside an attribute, well-formed XML without the column list, and a binary form that
        // ends too early.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("texto qualquer") << QByteArray("isto não é um pacote");
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("cortado") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=");
        QTest::newRow("sem FIELDS") << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET "
                                                  "Version=\"2.0\"><METADATA></METADATA><ROWDATA></ROWDATA>"
                                                  "</DATAPACKET>");
        // The length is given explicitly because the data ends in a zero byte: built from the
        // literal alone, the array would stop there and hold 5 bytes instead of 6.
        QTest::newRow("binário cortado") << QByteArray("\x96\x19\xE0\xBD\x01\x00", 6);
    }
    void arquivoMalFormado()
    {
        QFETCH(QByteArray, bytes);
        const QString arquivo = m_amb.pastaReferencia() + QStringLiteral("RUIM.XML");
        gravar(arquivo, bytes);
        TFrmVisualiza f;
        f.FormShow();
        // A good file is opened first, so that the failure has an open grid to close. Without it
        // the checks for a closed data set and 0 rows would hold even if the failure changed
        // nothing.
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        m_amb.mensagens();

        f.abrirArquivo(QStringLiteral("RUIM.XML"));
        const QStringList msgs = m_amb.mensagens();
        QCOMPARE(msgs.size(), 1);
        // Just the start of the message is compared, since what follows the file name depends on
        // how the packet is broken.
        QVERIFY2(msgs.first().startsWith(QStringLiteral("O arquivo \"RUIM.XML\" não pôde ser aberto")),
                 qPrintable(msgs.first()));
        QCOMPARE(m_amb.notificador.registros.isEmpty(), true);
        QVERIFY(!f.cdsAberto());
        QCOMPARE(f.modelo()->rowCount(), 0);
        QVERIFY(!f.BtnSalvar->isEnabled());

        f.BtnSalvarClick(); // nothing to save: the file stays as it was
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Arquivo ou Pasta não Encontrada ou não foi Selecionada.")});
        QCOMPARE(conteudo(arquivo), bytes);
    }

    // A save that cannot be written whole (here: files may not grow past 16 bytes, which holds even for
    // root) reports it, leaves the old file and keeps the edit on the screen.
    void salvarQueFalhaNaoPerdeNada()
    {
        const QString arquivo = m_amb.pastaReferencia() + QStringLiteral("MATERIAIS.XML");
        const QByteArray antes = conteudo(arquivo);
        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QVERIFY(f.modelo()->setData(f.modelo()->index(0, 0), QStringLiteral("999")));
        m_amb.mensagens();
        // Going past the file size limit raises SIGXFSZ, whose default action ends the process.
        // With the signal ignored, the write fails with an error instead, and that error is what
        // the save has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
        rlimit curto = antigo;
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again afterwards.
        curto.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
        f.BtnSalvarClick();
        // The limit holds for the whole process, so it is put back right after the click and
        // before any comparison: a failing QCOMPARE returns from the test at once and would leave
        // the limit in place for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &antigo);
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Erro ao salvar o Arquivo. Processo Cancelado!")});
        QCOMPARE(conteudo(arquivo), antes);
        // The edit is still pending, so the user can try the save again.
        QCOMPARE(f.Cds().alteracoesPendentes(), 1);
        QCOMPARE(QDir(m_amb.pastaReferencia()).entryList(QDir::Files).size(), 2); // no temporary file left
    }

    // `linhas` is the number of rows shown afterwards and `mensagem` a part of the expected
    // message, empty when there must be none. A rejected filter expects 3 rows: it leaves the list
    // unfiltered instead of keeping the previous filter.
    void filtro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("like") << "MAT_Nome LIKE '%A%'" << 3 << "";
        // The column is typed in lower case and must still be found. ARROZ is the one row with
        // that name, and its quantity is null, which gives 1.
        QTest::newRow("upper e and") << "UPPER(mat_nome) = 'ARROZ' AND MAT_Qtde IS NULL" << 1 << "";
        // The comparison is strict and a null does not match: of 3, 7 and null, only 7 passes.
        QTest::newRow("numero") << "MAT_Qtde > 3" << 1 << "";
        QTest::newRow("em duas linhas") << "MAT_Codigo = '001'\nOR MAT_Codigo = '003'" << 2 << "";
        QTest::newRow("vazio desliga") << "  \n" << 3 << "";
        // Positions count from 1: `MAT_Nome` takes 1 to 8, the equals sign is at 10, and the quote
        // that is never closed is at 12.
        QTest::newRow("mal formado") << "MAT_Nome = 'ARROZ" << 3 << "Filtro inválido na posição 12";
        QTest::newRow("coluna que nao ha") << "NOME = 'X'" << 3 << "a coluna \"NOME\" não existe";
        QTest::newRow("sql injetado nao e sql")
            << "MAT_Nome = 'x'; DROP TABLE X" << 3 << "caractere inesperado \";\"";
    }
    void filtro()
    {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QFETCH(QString, mensagem);
        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        // Starts from a filter that leaves one row, so a result of 3 proves that this earlier
        // filter was really removed.
        f.memoFiltro->setPlainText(QStringLiteral("MAT_Codigo = '002'"));
        f.BtnFiltrarClick();
        QCOMPARE(f.modelo()->rowCount(), 1);
        m_amb.mensagens();

        f.memoFiltro->setPlainText(texto);
        f.BtnFiltrarClick();
        QCOMPARE(f.modelo()->rowCount(), linhas);
        // Pads to six digits with zeros, the way the panel does, so 1 becomes `000001`.
        QCOMPARE(f.Painel[1]->text(),
                 QStringLiteral("   Foi encontrado %1 Registro(s)").arg(linhas, 6, 10, QLatin1Char('0')));
        const QStringList msgs = m_amb.mensagens();
        if (mensagem.isEmpty()) {
            QVERIFY2(msgs.isEmpty(), qPrintable(msgs.join('|')));
        } else {
            QCOMPARE(msgs.size(), 1);
            QVERIFY2(msgs.first().contains(mensagem), qPrintable(msgs.first()));
        }
        // A new file starts without a filter.
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QVERIFY(f.memoFiltro->toPlainText().isEmpty());
        QCOMPARE(f.modelo()->rowCount(), 3);
    }

    // After Ctrl, a title click writes the column into the filter text; every click sorts.
    void tituloComCtrlEscreveColuna()
    {
        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        f.memoFiltro->setPlainText(QStringLiteral("MAT_Qtde > 0 AND"));
        // Sends the press without a release, so ChaveContrl stays set until the title click uses
        // it up. The second click further down then counts as one without Ctrl.
        QTest::keyPress(f.DBGrid1, Qt::Key_Control);
        QVERIFY(f.ChaveContrl);
        const int nome = f.modelo()->colunaDoCampo(QStringLiteral("MAT_Nome"));
        f.tituloClicado(nome);
        QVERIFY(!f.ChaveContrl);
        // The column name goes on a new line after the existing text, which the filter accepts
        // because a line break counts as a space.
        QCOMPARE(f.memoFiltro->toPlainText(), QStringLiteral("MAT_Qtde > 0 AND\nMAT_Nome"));
        // Ascending order here is ARROZ, CAFÉ, ÁGUA: the accented letter sorts after the plain
        // ones instead of next to A. That is why ÁGUA MINERAL comes first once the order is
        // reversed.
        QCOMPARE(f.Cds().texto(0, QStringLiteral("MAT_Nome")), QStringLiteral("ARROZ"));
        f.tituloClicado(nome); // no Ctrl: only the sort (now descending)
        QCOMPARE(f.memoFiltro->toPlainText(), QStringLiteral("MAT_Qtde > 0 AND\nMAT_Nome"));
        QCOMPARE(f.Cds().texto(0, QStringLiteral("MAT_Nome")), QStringLiteral("ÁGUA MINERAL"));
    }

    // The manual MD5 list: one line with the file name and the MD5 of the file as stored (edits not yet
    // saved do not count).
    void gerarAssinatura()
    {
        const QString arquivo = m_carga + QStringLiteral("MOVIMENTO_MATERIAL.XML");
        const QString lista = m_carga + QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT");
        // Two older lines are put in the list to show that it is replaced, not appended to.
        gravar(lista, "ANTIGO;0000\r\nOUTRA LINHA\r\n");
        TFrmVisualiza f;
        f.FormShow();
        f.edtLocal->setText(m_carga);
        f.edtLocalExit();
        f.abrirArquivo(QStringLiteral("MOVIMENTO_MATERIAL.XML"));
        QVERIFY(f.modelo()->setData(f.modelo()->index(0, 0), QStringLiteral("999")));
        m_amb.mensagens();

        f.BtnGerarAssinaturaClick();
        // The expected value is taken from the bytes on disk while the edit to 999 is still
        // unsaved, so a signature made from the grid's content would differ. It is written in
        // upper-case hexadecimal and the line ends in CR LF.
        const QByteArray md5 =
            QCryptographicHash::hash(conteudo(arquivo), QCryptographicHash::Md5).toHex().toUpper();
        QCOMPARE(conteudo(lista), "MOVIMENTO_MATERIAL.XML;" + md5 + "\r\n");
        QCOMPARE(
            m_amb.mensagens(),
            QStringList{QStringLiteral("Assinatura do Arquivo \"MOVIMENTO_MATERIAL.XML\" foi gerada com "
                                       "Sucesso!\r\rLocal: ") +
                        SistemaArquivos::juntar(m_carga, QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT"))});

        // Once saved, the edit is part of the stored file, so signing again must give another MD5,
        // and the list must still have just one line.
        f.BtnSalvarClick();
        f.BtnGerarAssinaturaClick();
        const QByteArray md5Novo =
            QCryptographicHash::hash(conteudo(arquivo), QCryptographicHash::Md5).toHex().toUpper();
        QVERIFY(md5Novo != md5);
        QCOMPARE(conteudo(lista), "MOVIMENTO_MATERIAL.XML;" + md5Novo + "\r\n");
    }

    // Switching the kind of folder leaves no file of the other folder open; the load folder, written by the
    // generator with "\\" after its name, is shown with the host's separators and is left as it is stored.
    void trocaDeTipoFechaOArquivo()
    {
        const QString ini = CaminhoDB(QStringLiteral("D")) + QStringLiteral("TCEMTPARAM.INI");
        QString gravada = m_carga;
        // Exchanges the final `/` for a backslash, giving a path that ends in `(01 - JANEIRO)\`
        // while the rest keeps its slashes.
        gravada.chop(1);
        gravada += QLatin1Char('\\');
        {
            // The value is saved before the form exists, so the form finds it whenever it reads
            // the INI file.
            ArquivoIni a(ini);
            a.gravarTexto(QStringLiteral("TCEMT"), QStringLiteral("ULTIMOCAMINHOGERADO"), gravada);
            a.salvar();
        }
        TFrmVisualiza f;
        f.FormShow();
        // Leaves a reference file open with its buttons enabled; otherwise the checks after the
        // switch would pass on a form that had never opened anything.
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QVERIFY(f.cdsAberto());
        QVERIFY(f.BtnSalvar->isEnabled());

        f.ComboTIPO->setCurrentText(TFrmVisualiza::GERACAO_ARQUIVOS);
        f.ComboTIPOChange();
        QCOMPARE(f.edtLocal->text(), QDir::toNativeSeparators(m_carga));
        QCOMPARE(f.Lista->count(), 2);
        QVERIFY(!f.cdsAberto());
        QCOMPARE(f.modelo()->rowCount(), 0);
        QVERIFY(!f.BtnSalvar->isEnabled() && !f.BtnInserir->isEnabled() && !f.BtnExcluir->isEnabled());
        QVERIFY(!f.BtnFiltrar->isEnabled());
        QVERIFY(f.BtnGerarAssinatura->isHidden());
        QCOMPARE(f.Painel[1]->text(), QStringLiteral("   Foi encontrado 000000 Registro(s)"));
        // Read through a new ArquivoIni, hence from disk: showing the folder with other separators
        // must not write the changed text back.
        QCOMPARE(ArquivoIni(ini).lerTexto(QStringLiteral("TCEMT"), QStringLiteral("ULTIMOCAMINHOGERADO")),
                 gravada);
    }

    // Before any load there is no load folder: the list and the grid are emptied and nothing of the
    // reference folder can be saved, inserted, deleted or filtered.
    void geracaoSemCargaEsvazia()
    {
        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        QVERIFY(f.cdsAberto());
        QVERIFY(f.Lista->count() > 0);
        // Forces the button on, so that finding it disabled below can only be the work of the
        // folder switch.
        f.BtnFiltrar->setEnabled(true);

        f.ComboTIPO->setCurrentText(TFrmVisualiza::GERACAO_ARQUIVOS);
        f.ComboTIPOChange();
        QVERIFY(f.edtLocal->text().isEmpty());
        QCOMPARE(f.Lista->count(), 0);
        QVERIFY(!f.cdsAberto());
        QCOMPARE(f.modelo()->rowCount(), 0);
        QVERIFY(!f.BtnSalvar->isEnabled() && !f.BtnInserir->isEnabled() && !f.BtnExcluir->isEnabled());
        QVERIFY(!f.BtnFiltrar->isEnabled());
    }

    // "GERAÇÃO DOS ARQUIVOS" shows the last load folder; the folder button remembers its choice.
    void pastasLembradas()
    {
        const QString ini = CaminhoDB(QStringLiteral("D")) + QStringLiteral("TCEMTPARAM.INI");
        {
            ArquivoIni a(ini);
            a.gravarTexto(QStringLiteral("TCEMT"), QStringLiteral("ULTIMOCAMINHOGERADO"), m_carga);
            // An unrelated key in the same section, there to show that it survives when the form
            // writes its own key to the file.
            a.gravarTexto(QStringLiteral("TCEMT"), QStringLiteral("OUTRA"), QStringLiteral("fica"));
            a.salvar();
        }
        TFrmVisualiza f;
        f.FormShow();
        f.ComboTIPO->setCurrentText(TFrmVisualiza::GERACAO_ARQUIVOS);
        f.ComboTIPOChange();
        QCOMPARE(f.edtLocal->text(), m_carga);
        QCOMPARE(f.Lista->count(), 2);
        QVERIFY(!f.FazEdicao);

        f.ComboTIPO->setCurrentText(TFrmVisualiza::ARQUIVOS_PADROES);
        f.ComboTIPOChange();
        QCOMPARE(f.edtLocal->text(), m_amb.pastaReferencia());
        QVERIFY(f.FazEdicao);

        const QString escolhida = m_amb.pasta() + QStringLiteral("OUTRA");
        QVERIFY(QDir().mkpath(escolhida));
        // Replaces the folder dialog with a function that returns the path, so sbClick() runs
        // without waiting for a user. An empty string stands for a cancelled dialog.
        f.definirEscolhaPasta([escolhida] { return escolhida; });
        f.sbClick();
        // Shown (and remembered) with the host's separator at the end: no "\\" on Linux.
        const QString esperado = QDir::toNativeSeparators(escolhida) + QDir::separator();
        QCOMPARE(f.edtLocal->text(), esperado);
        QCOMPARE(f.Lista->count(), 0);
        // Loaded after the click, since it has to see what the form has just written.
        const ArquivoIni lido(ini);
        QCOMPARE(lido.lerTexto(QStringLiteral("TCEMT"), QStringLiteral("CAMINHOVISUAL")), esperado);
        QCOMPARE(lido.lerTexto(QStringLiteral("TCEMT"), QStringLiteral("OUTRA")), QStringLiteral("fica"));

        // Cancelled: the folder stays and is listed again.
        f.definirEscolhaPasta([] { return QString(); });
        f.sbClick();
        QCOMPARE(f.edtLocal->text(), esperado);
    }

    void pastaQueNaoExiste()
    {
        TFrmVisualiza f;
        f.FormShow();
        // With a file already open, the missing folder must also close it and disable the buttons,
        // not merely empty the list.
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        m_amb.mensagens();
        f.edtLocal->setText(m_amb.pasta() + QStringLiteral("NAO_HA"));
        f.edtLocalExit();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Pasta não Encontrada. Verifique!")});
        QCOMPARE(f.Lista->count(), 0);
        QVERIFY(!f.cdsAberto());
        QVERIFY(!f.BtnSalvar->isEnabled() && !f.BtnFiltrar->isEnabled());
        QCOMPARE(f.Painel[0]->text(), QStringLiteral("   Foi encontrado 000 Arquivo(s)"));
    }

    // `inicio` is the start of the expected message, with a decimal comma and three places.
    // MAT_Valor is a text column with a decimal point: 10.50 + 2.25 + null gives 12,750, and with
    // the filter on 001 just 10,500. The quantities 3 + 7 give 10,000 and the rates 1.5 + 100.0
    // give 101,500.
    void somarColuna_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("texto com ponto, nulo somado como zero") << "MAT_Valor"
                                                                << ""
                                                                << "Soma: 12,750\r\r";
        QTest::newRow("inteiros") << "MAT_Qtde"
                                  << ""
                                  << "Soma: 10,000\r\r";
        QTest::newRow("real") << "MAT_Taxa"
                              << ""
                              << "Soma: 101,500\r\r";
        QTest::newRow("so as linhas filtradas") << "MAT_Valor"
                                                << "MAT_Codigo = '001'"
                                                << "Soma: 10,500\r\r";
        QTest::newRow("nao numerico") << "MAT_Nome"
                                      << ""
                                      << "A coluna \"MAT_Nome\" não pode ser somada";
    }
    void somarColuna()
    {
        QFETCH(QString, campo);
        QFETCH(QString, filtro);
        QFETCH(QString, inicio);
        TFrmVisualiza f;
        f.FormShow();
        f.abrirArquivo(QStringLiteral("MATERIAIS.XML"));
        f.memoFiltro->setPlainText(filtro);
        f.BtnFiltrarClick();
        // The current cell decides which column is summed. The last row is chosen so that, with
        // more than one row, the final check shows the grid really went back to the first.
        f.DBGrid1->setCurrentIndex(
            f.modelo()->index(f.modelo()->rowCount() - 1, f.modelo()->colunaDoCampo(campo)));
        m_amb.mensagens();
        f.SomarColunaClick();
        const QStringList msgs = m_amb.mensagens();
        QCOMPARE(msgs.size(), 1);
        QVERIFY2(msgs.first().startsWith(inicio), qPrintable(msgs.first()));
        // The note follows a sum but not a refusal. In the literal below, `\r` before `esta` is a
        // carriage return followed by that word, so the backslash must stay.
        if (inicio.startsWith(QStringLiteral("Soma")))
            QVERIFY(msgs.first().endsWith(QStringLiteral(
                "\r\rObservação: Para colunas de valores cuja a decimal for maior que 2 casas em nosso "
                "sistema\resta "
                "soma não será precisa, pois os campos no XML do layout do APLIC tem no maximo 2 casas.")));
        QCOMPARE(f.DBGrid1->currentIndex().row(), 0); // back on the first row, grid usable
    }

    // "Arquivos Padrão APLIC" stays disabled until the viewer is registered; then it opens it modally, in
    // the reference folder, and frees it when closed.
    void botaoDaJanelaPrincipal()
    {
        TFrmPrincipalMT8 janela;
        auto *botao = janela.findChild<QPushButton *>(QStringLiteral("BtnVisualiza"));
        QVERIFY(botao);
        QVERIFY(!botao->isEnabled());
        registrarFormsVisualizador(janela);
        QVERIFY(botao->isEnabled());
        QString local;
        bool modal = false;
        // Has to be set up before the click: the modal dialog holds the click until it is closed,
        // and this callback is what closes it. For the same reason the captured locals are still
        // alive when it runs.
        AmbienteTelas::quandoAbrir<TFrmVisualiza>([&](TFrmVisualiza *f) {
            local = f->edtLocal->text();
            modal = f->isModal();
            f->reject();
        });
        botao->click();
        QVERIFY(modal);
        QCOMPARE(local, m_amb.pastaReferencia());
        // A dialog that was merely hidden would still be a child of the main window, so an empty
        // list shows that it was destroyed.
        QVERIFY(janela.findChildren<TFrmVisualiza *>().isEmpty());
    }

  private:
    AmbienteTelas m_amb;
    // Path of the load folder with its final slash, set again by init() for each test.
    QString m_carga;
};

} // namespace

// Supplies main() with the application object that widgets need. The .moc file has to be included
// after the class, because a class with Q_OBJECT declared in a .cpp gets its meta-object code from
// there.
QTEST_MAIN(TstVisualiza)
#include "tst_visualiza.moc"
