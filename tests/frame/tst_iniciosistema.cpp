// The start-up checks of the main window, headless: a small installation in a temporary folder (program
// folder with VORN.INI, PARAM_TCEMT_PCASP.XML and preluda8.exe; the exercise database copied from the
// template; the court's reference tables of db/referencia), a recording window and a recording notifier.

#include "../platform/ConstrutorPE.h"
#include "ApoioBanco.h"
#include "AppException.h"
#include "AvisoAplicacao.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "InicioSistema.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "PastasTeste.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The client name every formShow row expects in definirNomeCliente. The test never writes it
// anywhere, so it has to equal what the copied template database holds; changing the template's
// client means changing this constant.
const QString PREFEITURA = QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT");

// What the start-up asked of the window.
struct JanelaGravada : JanelaInicio {
    // Kept as a list because the order matters: the first caption is set before the reference
    // folder is known, the second repeats it with " Preluda: " and the folder added. formShow
    // expects exactly these two.
    QStringList titulos;
    QString exercicio;
    QString nomeCliente;
    // Counters rather than flags, so that a request made twice shows. With preluda8.exe absent,
    // for instance, the start-up asks twice for the main window to be closed, and a flag could not
    // tell that from once.
    int gruposFechados = 0;
    int fechamentos = 0;
    int configuracoes = 0;

    void definirTitulo(const QString &t) override { titulos << t; }
    void definirExercicio(const QString &t) override { exercicio = t; }
    void definirNomeCliente(const QString &t) override { nomeCliente = t; }
    void fecharGrupos() override { ++gruposFechados; }
    void fecharJanelaPrincipal() override { ++fechamentos; }
    void abrirConfiguracaoGeral() override { ++configuracoes; }
};

// Expected messages: "titulo|texto", questions "?titulo|texto"; %PASTA% stands for the reference folder.
QString msgPreludaAusente()
{
    // The texts are compared character by character, so the accents, the spacing before the colons
    // and the \r line breaks are all part of what is tested.
    return QStringLiteral("TCE/MT (2017)|Arquivo \"PRELUDA8\" não foi encontrado.\r\rAtualize seu sistema.");
}
QString msgPreludaVelho(const QString &versao)
{
    return QStringLiteral("Atenção|Arquivo \"PRELUDA8\" esta desatualizado.\r\rVersão Preluda : ") + versao +
           QStringLiteral(
               "\rVersão Aceita..: 800192 (ou superior)\r\rAtualize-o e volte a abrir este Módulo!\r\r"
               "Local Configurado: \"%PASTA%\"");
}
// This one takes the text of VERSAO.XML, so an empty VERSAO leaves nothing between "Versão Preluda
// : " and the line break after it.
QString msgVersaoVelha(const QString &versao)
{
    return QStringLiteral("Atenção|É Necessário Executar o \"PRELUDA8\" para que os novos arquivos sejam "
                          "disponibilizados.\r\rVersão Preluda : ") +
           versao +
           QStringLiteral(
               "\rVersão Aceita..: 800192 (ou superior)\r\rExecute-o e volte a abrir este Módulo!\r\r"
               "Local Configurado: \"%PASTA%\"");
}
// Common ending of the two questions below. It starts with its own \r, and its %PASTA% is filled
// in later by esperadas, once the start-up has said which folder it ended with.
const QString CONTINUA_CONFIG =
    QStringLiteral("\rDeseja abrir as configurações para ajustar o caminho?\r\rLocal Configurado: "
                   "\"%PASTA%\"\rObs.: Necessário "
                   "que o caminho destes XMLs seja na pasta \"TOLVEX/MT\" do sistema");
// The leading "?" makes it a question: the recording notifier needs an answer for it. Sim opens
// the general configuration, Nao does not, and the program is asked to end in both cases.
QString msgVersaoAusente()
{
    return QStringLiteral("?Atenção|Não foi encontrado os arquivos XML Padrão para leitura.") +
           CONTINUA_CONFIG;
}
QString msgErroLeitura()
{
    return QStringLiteral("?Atenção|Erro ao fazer a leitura do arquivo XML. ") + CONTINUA_CONFIG;
}
// nro is the NROSCRIPT stored in the VERSAO table of the exercise database, which has nothing to
// do with VERSAO.XML. The row with 10680 is one below the accepted 10681.
QString msgTolvex(const QString &nro)
{
    return QStringLiteral(
               "Atenção|A Tabela de Definições (TOLVEX) está desatualizada!!!\r\rVersão Tolvex : ") +
           nro +
           QStringLiteral(
               "\rVersão Aceita..: 10681 (ou superior)\r\rEntre no Módulo Principal > Menu Atualização e "
               "efetue a atualização do mesmo!!!");
}
const QString MSG_SEM_PARAMETROS =
    QStringLiteral("Atenção|Arquivo de Configurações do Aplic não encontrado!!!\rEntre em Configurações > "
                   "Gerais e informe o local "
                   "da pasta dos arquivos padrões!!!\r\rObs.: Verifique tambem se tem a pasta \"MT\" dentro "
                   "da Pasta do TOLVEX do "
                   "Sistema VORN.");
const QString MSG_PASTA_INEXISTENTE =
    QStringLiteral("Atenção|Arquivos padrões do Aplic não encontrado!!!\rExecute o Instalador de Auxiliares "
                   "do Sistema!!!\r\rObs.: "
                   "Verifique tambem se tem a pasta \"MT\" dentro da Pasta do TOLVEX do Sistema VORN.");
const QString MSG_SEM_CONEXAO =
    QStringLiteral("Erro|Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!");

// Flattens the recorded calls into the same form as the msg functions, so one list comparison
// checks the number of messages, their order, their kind and their wording.
QStringList registrosComoTexto(const NotificadorGravador &n)
{
    QStringList r;
    for (const auto &x : n.registros)
        r << (x.pergunta ? QStringLiteral("?") : QString()) + x.titulo + QLatin1Char('|') + x.texto;
    return r;
}

// Replaces any earlier content. A failed open stops the expression before the write, and a short
// or failed write (-1) differs from the size, so both come back as false. The file closes when f
// goes out of scope.
bool escreverArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size();
}

// Writes a packet of one row whose LOCAL_APLIC is the folder exactly as given, with no separator
// added or changed. Both XML forms used by the tests matter to verSeTemProgAplic: since the test
// never writes a binary packet, a binary file found afterwards must have been written by the code
// under test.
void salvarParametros(const QString &arquivo, const QString &pasta, FormaPacote forma = FormaPacote::XmlUtf8)
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
    t.acrescentar({pasta});
    t.mesclarAlteracoes();
    salvarPacote(t, arquivo, forma);
}

// The column is ten characters wide, just enough for the longest value used, "9999999999", which
// is there because it does not fit in a 32-bit integer.
void salvarVersao(const QString &arquivo, const QString &versao)
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("VERSAO"), 10)});
    t.acrescentar({versao});
    t.mesclarAlteracoes();
    salvarPacote(t, arquivo, FormaPacote::XmlUtf8);
}

// Each data row gets its own installation: init builds an empty program folder and replaces the
// notifier and the ending action, the test adds the files its row asks for, and cleanup takes
// everything down again. Rows therefore do not depend on each other or on their order.
class TstInicioSistema : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_raiz;
    // The final "/" lets the tests append file names with a plain +, and the expected folders are
    // compared with it included.
    QString m_programa;   // program folder, ending in "/"
    QString m_base;       // VORN_8 folder, ending in "/"
    QString m_referencia; // TOLVEX/MT folder, ending in "/"
    // Database file that consultar opens. init does not clear it, so a test has to set it before
    // its first consultar, or it would query the path of an earlier row.
    QString m_banco;
    // Lives as long as the test object, unlike the scopes below, so its records and answers pass
    // from one row to the next unless init clears them.
    NotificadorGravador m_notificador;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
    // How often the code under test asked for the program to end. The action installed in init
    // just counts, so the test can go on and look at the result.
    int m_encerramentos = 0;
    std::unique_ptr<AcaoEncerramentoNoEscopo> m_acaoEncerramento;

    // A failed QVERIFY in here returns from this helper alone: the test is marked as failed, but
    // the caller goes on with an incomplete folder. When several checks fail in a row, the first
    // one tells the cause.
    void copiarReferencia(const QString &destino)
    {
        QVERIFY(QDir().mkpath(destino));
        const QDir origem(aplicFonte("/db/referencia"));
        const QStringList arquivos = origem.entryList(QDir::Files);
        // Listing a folder that does not exist gives an empty list, and the loop would then copy
        // nothing without complaint. Asking for one known table shows that the source was really
        // found.
        QVERIFY(arquivos.contains(QStringLiteral("VERSAO.XML")));
        for (const QString &a : arquivos) {
            // QFile::copy does not overwrite an existing file, so a table already in the
            // destination is removed first. The result is not checked because normally there is
            // nothing to remove.
            QFile::remove(QDir(destino).filePath(a));
            QVERIFY(QFile::copy(origem.filePath(a), QDir(destino).filePath(a)));
        }
    }

    // Name → bytes of each file of the folder.
    static QMap<QString, QByteArray> arquivosDa(const QString &pasta)
    {
        // Snapshot for comparing a folder before and after a call: two maps are equal when the
        // names and the bytes of all files agree, hidden ones included. Subfolders are left out. A
        // file that cannot be opened gets a marker instead of looking empty.
        QMap<QString, QByteArray> r;
        for (const QFileInfo &i : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile f(i.absoluteFilePath());
            r.insert(i.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>"));
        }
        return r;
    }

    // Creates the preluda file a row asks for. An empty version writes nothing, which is how a row
    // says that the program is absent; "sem recurso" writes a file whose version the start-up
    // cannot find and takes as 0; anything else must have four parts.
    void escreverPreluda(const QString &nome, const QString &versao)
    {
        if (versao.isEmpty())
            return;
        OpcoesPE o;
        if (versao == QLatin1String("sem recurso")) {
            o.tipoRecurso = 6;
        } else {
            const QStringList p = versao.split(QLatin1Char('.'));
            QCOMPARE(p.size(), 4);
            // Each part is stored in 16 bits, so 65535 is the largest value a row can use; a
            // larger one would be cut by the conversion. The size check above keeps p[i] inside
            // the list.
            for (int i = 0; i < 4; ++i)
                o.versao[size_t(i)] = quint16(p[i].toUInt());
        }
        QVERIFY(escreverArquivo(m_programa + nome, construirPE(o)));
    }

    // Puts the folder the start-up reported into the expected texts, so a message passes only if
    // it names that same folder. With an empty folder the texts expect "" between the quotes. The
    // copy of m is needed because replace changes the string in place.
    QStringList esperadas(const QStringList &modelos, const QString &pasta) const
    {
        QStringList r;
        for (const QString &m : modelos)
            r << QString(m).replace(QStringLiteral("%PASTA%"), pasta);
        return r;
    }

    // A statement on the test's own connection to the exercise database.
    QVariant consultar(const QString &sql)
    {
        // Stays an invalid QVariant when the statement returns no row, which is what a successful
        // UPDATE gives and what formShow compares with. Failures come back as text in angle
        // brackets, so that the comparison fails and prints the database's reason.
        QVariant valor;
        {
            // The inner block ends the life of q and db before fecharConexao runs. Qt wants no
            // query or database object left on a connection that is being removed.
            QSqlDatabase db = abrirBancoEmbutido(m_banco, QStringLiteral("verificacao"));
            if (!db.isOpen())
                return QStringLiteral("<sem conexão: %1>").arg(db.lastError().text());
            QSqlQuery q(db);
            if (!q.exec(sql))
                valor = QStringLiteral("<falhou: %1>").arg(q.lastError().text());
            else if (q.isSelect() && q.next())
                valor = q.value(0);
        }
        fecharConexao(QStringLiteral("verificacao"));
        return valor;
    }

  private slots:
    // Runs once, before the first init, so it is done before any test touches a database.
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        // init runs before each data row, not once per test function, so every row starts from an
        // empty temporary folder.
        m_raiz = std::make_unique<QTemporaryDir>();
        QVERIFY(m_raiz->isValid());
        m_programa = m_raiz->filePath(QStringLiteral("bin")) + QLatin1Char('/');
        m_base = m_raiz->filePath(QStringLiteral("dados/VORN_8")) + QLatin1Char('/');
        m_referencia = m_base + QStringLiteral("TOLVEX/MT/");
        QVERIFY(QDir().mkpath(m_programa));
        // From here on the code under test looks for VORN.INI, the parameter files and
        // preluda8.exe in the temporary folder.
        SistemaArquivos::definirPastaPrograma(m_programa);
        // AnoAtu is shared by the whole program. Left at "2017" by an earlier row, it would let
        // formShow pass without the year having been read, and would make formShowSemBanco fail,
        // which expects it still empty.
        AnoAtu.clear();
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
        m_escopo = std::make_unique<NotificadorNoEscopo>(&m_notificador);
        m_encerramentos = 0;
        m_acaoEncerramento = std::make_unique<AcaoEncerramentoNoEscopo>([this] { ++m_encerramentos; });
    }

    void cleanup()
    {
        // Undoes init in the opposite order. The replaced notifier and ending action are given up
        // first, then the program folder setting, and the folder itself is deleted last, when
        // nothing refers to it any more.
        m_acaoEncerramento.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
        m_raiz.reset();
    }

    // ---- developer mode and caption ----------------------------------------------------------------------

    void modoDesenvolvedor_data()
    {
        // The first word of each list is the program's name. The mode is on when the word right
        // after it is exactly "design": other letter cases do not count, nor does the same word in
        // third place.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("ligado");
        QTest::newRow("design") << QStringList{"remessa", "design"} << true;
        QTest::newRow("Design") << QStringList{"remessa", "Design"} << false;
        QTest::newRow("DESIGN") << QStringList{"remessa", "DESIGN"} << false;
        QTest::newRow("sem argumentos") << QStringList{"remessa"} << false;
        QTest::newRow("terceira palavra") << QStringList{"remessa", "ok", "design"} << false;
    }
    void modoDesenvolvedor()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, ligado);
        // The leading :: is needed, because inside the class the plain name means this test slot
        // and not the function under test.
        QCOMPARE(::modoDesenvolvedor(argumentos), ligado);
    }

    void tituloJanela_data()
    {
        QTest::addColumn<QDateTime>("quando");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("com hora")
            << QDateTime(QDate(2017, 3, 9), QTime(14, 5, 7))
            << "VORN 8.0 - MÓDULO TCE/MT - Atualizado dia 09/03/2017 14:05:07 - Versão: 8.0.0.192";
        // A time of exactly 00:00:00 is left out of the caption, together with the space before
        // it, and just the date is shown.
        QTest::newRow("meia-noite")
            << QDateTime(QDate(2017, 3, 9), QTime(0, 0))
            << "VORN 8.0 - MÓDULO TCE/MT - Atualizado dia 09/03/2017 - Versão: 8.0.0.192";
        // A null QDateTime, which is what an unknown file date looks like, must still give a
        // readable caption.
        QTest::newRow("sem data")
            << QDateTime()
            << "VORN 8.0 - MÓDULO TCE/MT - Atualizado dia (data não disponível) - Versão: 8.0.0.192";
    }
    void tituloJanela()
    {
        QFETCH(QDateTime, quando);
        QFETCH(QString, titulo);
        // Called on the class itself, so the caption can be checked without a database, a window
        // or a start-up object.
        QCOMPARE(InicioSistema::tituloJanela(quando, QStringLiteral("8.0.0.192")), titulo);
    }

    // ---- the reference folder --------------------------------------------------------------------------

    void verSeTemProgAplic_data()
    {
        // parametros: which parameter file the program folder holds and what LOCAL_APLIC says:
        //   "referencia" the TOLVEX/MT folder; "antigo" only PARAM_TCEMT.XML naming it; "nenhum";
        //   "inexistente" a folder that does not exist; "APLIC_XML" a value ending in APLIC_XML\ (rewritten);
        //   "aplic_xml" an existing folder whose value ends in aplic_xml\ (kept).
        QTest::addColumn<QString>("parametros");
        QTest::addColumn<QString>("primeira"); // result of the first call (%REF%, %TD%, %MIN% or empty)
        QTest::addColumn<QString>("segunda");  // result of the second call
        QTest::addColumn<int>("mensagens");    // messages of the two calls together
        QTest::addColumn<bool>("binario");     // PARAM_TCEMT_PCASP.XML is a binary packet afterwards

        // The plain case and the reference for the others: same folder from both calls, no
        // message, and the file still the XML packet the test wrote, so nothing saved it again.
        QTest::newRow("pasta configurada") << "referencia"
                                           << "%REF%"
                                           << "%REF%" << 0 << false;
        // The first call merely copies the older file to the new name, in binary form, and returns
        // no folder; the second call finds the new file and returns the folder it names.
        QTest::newRow("migra PARAM_TCEMT.XML") << "antigo"
                                               << ""
                                               << "%REF%" << 0 << true;
        // Two messages because each of the two calls gives its own; the program does not remember
        // having said it.
        QTest::newRow("sem arquivo de parametros") << "nenhum"
                                                   << ""
                                                   << "" << 2 << false;
        QTest::newRow("pasta inexistente") << "inexistente"
                                           << ""
                                           << "" << 2 << false;
        // Such a value is replaced by the TOLVEX\MT folder of this installation within the first
        // call, and the file is saved with it, which is why it ends up binary.
        QTest::newRow("APLIC_XML reescrito") << "APLIC_XML"
                                             << "%TD%"
                                             << "%TD%" << 0 << true;
        QTest::newRow("aplic_xml mantido") << "aplic_xml"
                                           << "%MIN%"
                                           << "%MIN%" << 0 << false;
    }
    void verSeTemProgAplic()
    {
        QFETCH(QString, parametros);
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        QFETCH(int, mensagens);
        QFETCH(bool, binario);

        copiarReferencia(m_referencia);
        // VORN.INI only for CaminhoDB("TD"): the TOLVEX folder of this installation.
        QVERIFY(escreverArquivo(m_programa + "VORN.INI",
                                "[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + m_base.toUtf8() + "\r\n"));
        // Ends in a backslash on purpose, as the stored value would on Windows. The folder itself
        // is created below without it, since elsewhere a backslash is an ordinary character in a
        // file name.
        const QString minusculas = m_raiz->filePath(QStringLiteral("antigos/aplic_xml")) + QLatin1Char('\\');
        // CaminhoDB("TD"): the folder up to VORN_8 and the suite's own "\TOLVEX\".
        const QString td =
            m_raiz->filePath(QStringLiteral("dados/VORN_8")) + QStringLiteral("\\TOLVEX\\MT\\");
        const QString arquivo = m_programa + ARQUIVO_PARAMETROS_APLIC;
        // A row with "nenhum" matches no branch, so the program folder is left with VORN.INI
        // alone.
        if (parametros == QLatin1String("referencia"))
            salvarParametros(arquivo, m_referencia);
        else if (parametros == QLatin1String("antigo"))
            salvarParametros(m_programa + ARQUIVO_PARAMETROS_ANTIGO, m_referencia, FormaPacote::XmlAnsi);
        else if (parametros == QLatin1String("inexistente"))
            salvarParametros(arquivo, m_raiz->filePath(QStringLiteral("nao_existe/")));
        else if (parametros == QLatin1String("APLIC_XML"))
            salvarParametros(arquivo, QStringLiteral("C:\\VORN\\APLIC_XML\\"));
        else if (parametros == QLatin1String("aplic_xml")) {
            copiarReferencia(m_raiz->filePath(QStringLiteral("antigos/aplic_xml")));
            salvarParametros(arquivo, minusculas);
        }

        // Takes its text by value, because replace works in place and primeira and segunda are
        // used more than once.
        const auto trocar = [&](QString s) {
            return s.replace(QStringLiteral("%REF%"), m_referencia)
                .replace(QStringLiteral("%TD%"), td)
                .replace(QStringLiteral("%MIN%"), minusculas);
        };
        // Looked up alone, the folder is the one the start-up ends with, and nothing on disk changes: no
        // parameter file copied or corrected.
        const auto antes = arquivosDa(m_programa);
        // Compared with the second result, not the first: for "antigo" the lookup alone already
        // reads the older file and gives its folder, while the first VerSeTemProgAplic returns
        // nothing.
        QCOMPARE(localizarPastaReferencia(), trocar(segunda));
        QCOMPARE(arquivosDa(m_programa), antes);
        // The lookup gives its own message when the folder or the file is absent. Dropping it here
        // leaves the count below to the two VerSeTemProgAplic calls.
        m_notificador.registros.clear();

        QCOMPARE(VerSeTemProgAplic(), trocar(primeira));
        QCOMPARE(VerSeTemProgAplic(), trocar(segunda));
        QCOMPARE(m_notificador.registros.size(), mensagens);

        // With "nenhum" no parameter file exists, before or after, so there is nothing to open.
        if (parametros != QLatin1String("nenhum")) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The form is recognised from the start of the file, so 64 bytes are enough.
            QCOMPARE(reconhecerForma(f.read(64)) == FormaPacote::Binario, binario);
            f.close();
            // What the file names now is what the next start reads.
            const TabelaMemoria lido = lerPacote(arquivo);
            // The row "inexistente" is left out: both results are empty there, yet the file still
            // names the absent folder, so comparing it with an empty text would fail.
            if (!primeira.isEmpty() || !segunda.isEmpty())
                QCOMPARE(lido.texto(0, QStringLiteral("LOCAL_APLIC")), trocar(segunda));
        }
    }

    void verSeTemProgAplicApagaObsoletos()
    {
        copiarReferencia(m_referencia);
        salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC, m_referencia);
        // Plants every file of the obsolete list beside the current tables. One of them is then
        // renamed to lower case and has to go all the same, so the deletion cannot depend on the
        // case of the name.
        for (const QString &obsoleto : arquivosReferenciaObsoletos())
            QVERIFY(escreverArquivo(m_referencia + obsoleto, "x"));
        // The tables may come with names in lower case.
        QFile::rename(m_referencia + QStringLiteral("CARGO_NATUREZA.XML"),
                      m_referencia + QStringLiteral("cargo_natureza.xml"));
        QVERIFY(escreverArquivo(m_referencia + QStringLiteral("TIPO_ATO.XML"), "mantido"));
        // Looked up alone, the folder keeps them.
        const auto antes = arquivosDa(m_referencia);
        QCOMPARE(localizarPastaReferencia(), m_referencia);
        QCOMPARE(arquivosDa(m_referencia), antes);

        QCOMPARE(VerSeTemProgAplic(), m_referencia);
        // Both lists are sorted and compared whole. An obsolete file that survived and a current
        // table that was deleted each make them differ.
        QStringList restantes = QDir(m_referencia).entryList(QDir::Files);
        restantes.sort();
        // Every sample table stays, and so does a current table that merely shares a prefix.
        QStringList esperados = QDir(aplicFonte("/db/referencia")).entryList(QDir::Files);
        esperados.append(QStringLiteral("TIPO_ATO.XML"));
        esperados.sort();
        QCOMPARE(restantes, esperados);
    }

    // A relative folder in LOCAL_APLIC is the program folder's, wherever the program was started from: the
    // current folder holds the same relative folder, with tables, and is never read.
    void pastaRelativaAoPrograma_data()
    {
        QTest::addColumn<QString>("local"); // LOCAL_APLIC
        QTest::addColumn<QString>("pasta"); // the folder found (%PROG% the program folder, %REF% TOLVEX/MT)
        QTest::addColumn<QString>("guardada"); // pastaReferenciaGuardada
        // clang-format off
        QTest::newRow("pasta ao lado do programa") << "referencia" << "%PROG%referencia/" << "%PROG%referencia/";
        // From the program folder bin/ the value climbs one level and comes down to
        // dados/VORN_8/TOLVEX/MT/, which is m_referencia. The result is expected with forward
        // slashes and without the "..".
        QTest::newRow("barras do Windows e pasta de cima") << "..\\dados\\VORN_8\\TOLVEX\\MT\\" << "%REF%" << "%REF%";
        QTest::newRow("a própria pasta do programa") << "." << "%PROG%" << "%PROG%";
        // Nothing is created beside the program here, but the current folder does have an "aplic"
        // with tables. The search must return nothing, while pastaReferenciaGuardada still gives
        // the full path, because it does not ask whether the folder exists.
        QTest::newRow("pasta que só existe na pasta atual") << "aplic" << "" << "%PROG%aplic/";
        // clang-format on
    }
    void pastaRelativaAoPrograma()
    {
        QFETCH(QString, local);
        QFETCH(QString, pasta);
        QFETCH(QString, guardada);
        const auto trocar = [&](QString s) {
            return s.replace(QStringLiteral("%PROG%"), m_programa)
                .replace(QStringLiteral("%REF%"), m_referencia);
        };
        // An empty expected folder means that it must not exist, so no tables are put there.
        if (!pasta.isEmpty())
            copiarReferencia(trocar(pasta));
        salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC, local);
        const QString atual = m_raiz->filePath(QStringLiteral("outro/atual"));
        // Puts the decoy tables where the value would lead from the current folder. The
        // backslashes have to become slashes first, and the path is cleaned because atual need not
        // exist yet for its ".." to be followed.
        copiarReferencia(
            QDir::cleanPath(atual + QLatin1Char('/') + SistemaArquivos::mapearSeparadores(local)));
        const QString antes = QDir::currentPath();
        // For the value with ".." the copy above created nothing inside atual, so the folder is
        // made here before it becomes the current one.
        QVERIFY(QDir().mkpath(atual) && QDir::setCurrent(atual));
        // A failing QCOMPARE leaves the function at once. The guard still restores the current
        // folder, which belongs to the whole process; otherwise cleanup would delete the folder
        // the following tests run in.
        const auto voltar = qScopeGuard([&] { QDir::setCurrent(antes); });

        QCOMPARE(localizarPastaReferencia(), trocar(pasta));
        QCOMPARE(VerSeTemProgAplic(), trocar(pasta));
        // Absolute and ending in "/" for every row, even when LOCAL_APLIC was "." or had no final
        // separator.
        QCOMPARE(pastaReferenciaGuardada(), trocar(guardada));
        // A folder that is not there is said once by each search.
        QCOMPARE(m_notificador.registros.size(), pasta.isEmpty() ? 2 : 0);
    }

    // A damaged parameter file (not a packet, cut short by a copy that stopped) is refused naming it, with
    // what to do first (the general configuration writes it again) and the packet reader's words after. The
    // older file, when it is the one there, is not copied over the new one.
    void verSeTemProgAplicArquivoDanificado_data()
    {
        QTest::addColumn<QString>("arquivo"); // in the program's folder
        QTest::addColumn<int>("bytes");       // how many bytes of a sound file stay; -1: "<?xml danificado"
        QTest::addColumn<QString>("leitor");  // how the refusal ends
        // clang-format off
        QTest::newRow("declaração incompleta") << ARQUIVO_PARAMETROS_APLIC << -1 << QStringLiteral("a declaração XML do pacote está incompleta.");
        // The first 100 bytes stay, so the reader misses byte 101: positions in its message count
        // from 1.
        QTest::newRow("cortado") << ARQUIVO_PARAMETROS_APLIC << 100 << QStringLiteral("o arquivo termina antes do fim do pacote (posição 101).");
        QTest::newRow("antigo cortado") << ARQUIVO_PARAMETROS_ANTIGO << 100 << QStringLiteral("o arquivo termina antes do fim do pacote (posição 101).");
        // clang-format on
    }
    void verSeTemProgAplicArquivoDanificado()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, bytes);
        QFETCH(QString, leitor);
        const QString caminho = m_programa + arquivo;
        if (bytes < 0) {
            QVERIFY(escreverArquivo(caminho, "<?xml danificado"));
        } else {
            salvarParametros(caminho, m_referencia);
            // The size check makes sure the file is really cut: resize on a shorter file would
            // lengthen it and the row would test something else.
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.size() > bytes && f.resize(bytes));
        }
        // Stays empty if VerSeTemProgAplic returns normally, so the comparison below also fails
        // when no refusal comes.
        QString recusa;
        try {
            VerSeTemProgAplic();
        } catch (const AvisoAplicacao &e) {
            recusa = e.mensagem();
        }
        // Both values go into one arg call, which fills them in a single pass. A "%" followed by a
        // digit in the temporary path could otherwise be taken for a place marker.
        const QString esperado =
            QStringLiteral(
                "O arquivo de configurações do Aplic \"%1\" está danificado ou incompleto e não pôde "
                "ser lido.\rEntre em Configurações > Gerais e informe o local da pasta dos arquivos "
                "padrões do Aplic (a pasta \"MT\" dentro da pasta do TOLVEX). Ao confirmar, o arquivo "
                "de configurações é gravado de novo.\r\rNão foi possível ler o arquivo \"%1\": %2")
                .arg(caminho, leitor);
        QCOMPARE(recusa, esperado);
        // The refusal travels as an exception alone; nothing may have been shown on the way, or
        // the user would get two boxes for one cause.
        QVERIFY(m_notificador.registros.isEmpty());
        // For the two rows with the current file this says that it is not deleted. For the older
        // file it says that no new file was made out of a damaged one.
        QCOMPARE(QFile::exists(m_programa + ARQUIVO_PARAMETROS_APLIC), arquivo == ARQUIVO_PARAMETROS_APLIC);
    }

    // ---- FormShow ---------------------------------------------------------------------------------------

    void formShow_data()
    {
        QTest::addColumn<QString>("nomePreluda"); // file name in the program folder
        QTest::addColumn<QString>("preluda");     // its version; "" no file; "sem recurso" no version
        QTest::addColumn<QString>(
            "parametros"); // "referencia", "antigo", "nenhum", "inexistente", "APLIC_XML"
        QTest::addColumn<QString>("versaoXml"); // VERSAO of VERSAO.XML; "ausente"; "danificado"
        QTest::addColumn<int>("nroScript");
        QTest::addColumn<QList<Botao>>("respostas");
        QTest::addColumn<QStringList>("mensagens");
        // The three counts follow each other in each row in this order: closing the main window,
        // opening the general configuration, ending the program. Asking the window to close does
        // not stop the checks, whereas ending the program does.
        QTest::addColumn<int>("fechamentos");
        QTest::addColumn<int>("configuracoes");
        QTest::addColumn<int>("encerramentos");
        QTest::addColumn<bool>("ajustou"); // FazAjuste ran
        QTest::addColumn<bool>("excecao"); // an exception left FormShow
        const QString p = QStringLiteral("preluda8.exe");
        const QString ok = QStringLiteral("8.0.0.192");
        const QString ref = QStringLiteral("referencia");
        const QList<Botao> nada;

        // Every row below differs from this one in one or two values, so a failure points at the
        // value changed.
        QTest::newRow("tudo em ordem")
            << p << ok << ref << "800192" << 10681 << nada << QStringList() << 0 << 0 << 0 << true << false;
        // The check looks for the program whatever the case of its name, which matters on file
        // systems that tell cases apart.
        QTest::newRow("PRELUDA8.EXE em maiusculas") << "PRELUDA8.EXE" << ok << ref << "800192" << 10681
                                                    << nada << QStringList() << 0 << 0 << 0 << true << false;
        // The four parts are joined as digits, which gives 821161019, well above the accepted
        // 800192.
        QTest::newRow("preluda 8.21.16.1019") << p << "8.21.16.1019" << ref << "800192" << 10681 << nada
                                              << QStringList() << 0 << 0 << 0 << true << false;
        QTest::newRow("preluda 8.0.1.92 da 80192")
            << p << "8.0.1.92" << ref << "800192" << 10681 << nada << QStringList{msgPreludaVelho("80192")}
            << 1 << 0 << 0 << true << false;
        // An absent file counts as version 0, so the message about the absence is followed by the
        // one about the old version, each with its own request to close. The start-up still goes
        // on to FazAjuste.
        QTest::newRow("preluda ausente: duas mensagens")
            << p << "" << ref << "800192" << 10681 << nada
            << QStringList{msgPreludaAusente(), msgPreludaVelho("0")} << 2 << 0 << 0 << true << false;
        // The file is there, so the first of the two messages is left out; its version reads as 0.
        QTest::newRow("preluda sem recurso de versao")
            << p << "sem recurso" << ref << "800192" << 10681 << nada << QStringList{msgPreludaVelho("0")}
            << 1 << 0 << 0 << true << false;
        // Joined, the parts make 65535655356553565535, which no 64-bit integer holds. The failed
        // conversion is reported with the question about reading the XML, and the start-up ends
        // there without FazAjuste, but also without an exception leaving FormShow.
        QTest::newRow("preluda grande demais, Nao")
            << p << "65535.65535.65535.65535" << ref << "800192" << 10681 << QList<Botao>{Botao::Nao}
            << QStringList{msgErroLeitura()} << 0 << 0 << 1 << false << false;
        QTest::newRow("preluda grande demais, Sim")
            << p << "65535.65535.65535.65535" << ref << "800192" << 10681 << QList<Botao>{Botao::Sim}
            << QStringList{msgErroLeitura()} << 0 << 1 << 1 << false << false;
        // One below the limit, so together with the first row it fixes the comparison: 800192
        // itself is accepted.
        QTest::newRow("VERSAO 800191")
            << p << ok << ref << "800191" << 10681 << nada << QStringList{msgVersaoVelha("800191")} << 1 << 0
            << 0 << true << false;
        // The dots are dropped before the comparison: 8.00.192 becomes 800192 and passes.
        QTest::newRow("VERSAO com pontos")
            << p << ok << ref << "8.00.192" << 10681 << nada << QStringList() << 0 << 0 << 0 << true << false;
        // An empty version is an old version, not a reading error: a plain message and a request
        // to close, with no question.
        QTest::newRow("VERSAO vazia") << p << ok << ref << "" << 10681 << nada
                                      << QStringList{msgVersaoVelha("")} << 1 << 0 << 0 << true << false;
        // Answering Sim opens the configuration but does not resume the start-up: the program is
        // still asked to end, and FazAjuste does not run.
        QTest::newRow("VERSAO.XML ausente, Sim")
            << p << ok << ref << "ausente" << 10681 << QList<Botao>{Botao::Sim}
            << QStringList{msgVersaoAusente()} << 0 << 1 << 1 << false << false;
        QTest::newRow("VERSAO.XML ausente, Nao")
            << p << ok << ref << "ausente" << 10681 << QList<Botao>{Botao::Nao}
            << QStringList{msgVersaoAusente()} << 0 << 0 << 1 << false << false;
        QTest::newRow("VERSAO.XML danificado")
            << p << ok << ref << "danificado" << 10681 << QList<Botao>{Botao::Nao}
            << QStringList{msgErroLeitura()} << 0 << 0 << 1 << false << false;
        // Larger than 2147483647, so it cannot be converted and is treated like a damaged file,
        // not like a newer version.
        QTest::newRow("VERSAO grande demais")
            << p << ok << ref << "9999999999" << 10681 << QList<Botao>{Botao::Nao}
            << QStringList{msgErroLeitura()} << 0 << 0 << 1 << false << false;
        QTest::newRow("NROSCRIPT 10680") << p << ok << ref << "800192" << 10680 << nada
                                         << QStringList{msgTolvex("10680")} << 1 << 0 << 0 << true << false;
        // The checks do not shadow each other: both messages come, in the order of the checks, and
        // each asks for the window to be closed.
        QTest::newRow("preluda velho e TOLVEX velho")
            << p << "8.0.1.92" << ref << "800192" << 10680 << nada
            << QStringList{msgPreludaVelho("80192"), msgTolvex("10680")} << 2 << 0 << 0 << true << false;
        QTest::newRow("VERSAO velha e TOLVEX velho")
            << p << ok << ref << "800191" << 10680 << nada
            << QStringList{msgVersaoVelha("800191"), msgTolvex("10680")} << 2 << 0 << 0 << true << false;
        // The first start after the migration has no folder, so the VERSAO.XML gate does not run.
        QTest::newRow("PARAM_TCEMT.XML migrado")
            << p << ok << "antigo"
            << "ausente" << 10681 << nada << QStringList() << 0 << 0 << 0 << true << false;
        // The rewritten folder is the TOLVEX\MT of this installation, which the test has filled,
        // so the version check finds its table and passes.
        QTest::newRow("APLIC_XML reescrito")
            << p << ok << "APLIC_XML"
            << "800192" << 10681 << nada << QStringList() << 0 << 0 << 0 << true << false;
        // Without a parameter file the revenue-level repair cannot find the court's table: its error leaves
        // FormShow for the program-wide handler.
        QTest::newRow("sem parametros")
            << p << ok << "nenhum"
            << "800192" << 10681 << nada << QStringList{MSG_SEM_PARAMETROS} << 0 << 0 << 0 << false << true;
        QTest::newRow("pasta inexistente") << p << ok << "inexistente"
                                           << "800192" << 10681 << nada << QStringList{MSG_PASTA_INEXISTENTE}
                                           << 0 << 0 << 0 << false << true;
    }

    void formShow()
    {
        QFETCH(QString, nomePreluda);
        QFETCH(QString, preluda);
        QFETCH(QString, parametros);
        QFETCH(QString, versaoXml);
        QFETCH(int, nroScript);
        QFETCH(QList<Botao>, respostas);
        QFETCH(QStringList, mensagens);
        QFETCH(int, fechamentos);
        QFETCH(int, configuracoes);
        QFETCH(int, encerramentos);
        QFETCH(bool, ajustou);
        QFETCH(bool, excecao);

        // The copy goes where the start-up expects the database of the year 2017 from VORN.INI. An
        // empty path means that the copy failed.
        m_banco = copiarBancoModelo(m_base + QStringLiteral("ARQ2017"));
        QVERIFY(!m_banco.isEmpty());
        QVERIFY(escreverArquivo(m_programa + "VORN.INI",
                                "[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + m_base.toUtf8() + "\r\n"));
        copiarReferencia(m_referencia);
        // Comes after copiarReferencia, since that brings a VERSAO.XML of its own which would
        // replace the one prepared here.
        if (versaoXml == QLatin1String("ausente"))
            QVERIFY(QFile::remove(m_referencia + QStringLiteral("VERSAO.XML")));
        else if (versaoXml == QLatin1String("danificado"))
            QVERIFY(escreverArquivo(m_referencia + QStringLiteral("VERSAO.XML"),
                                    "<?xml version=\"1.0\"?><DATAPACKET"));
        else
            salvarVersao(m_referencia + QStringLiteral("VERSAO.XML"), versaoXml);
        if (parametros == QLatin1String("referencia"))
            salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC, m_referencia);
        else if (parametros == QLatin1String("antigo"))
            salvarParametros(m_programa + ARQUIVO_PARAMETROS_ANTIGO, m_referencia);
        else if (parametros == QLatin1String("inexistente"))
            salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC,
                             m_raiz->filePath(QStringLiteral("nao_existe/")));
        else if (parametros == QLatin1String("APLIC_XML"))
            salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC, QStringLiteral("C:\\VORN\\APLIC_XML\\"));
        escreverPreluda(nomePreluda, preluda);
        // The template already holds 10681, so just the other values need the update. It runs
        // before the start-up opens its own connection to the database.
        if (nroScript != 10681)
            QCOMPARE(consultar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = %1").arg(nroScript)),
                     QVariant());
        // Set last, because init emptied the list. Rows without a question leave it empty.
        m_notificador.respostas = respostas;

        bool escapou = false;
        QString pasta;
        {
            // The inner block destroys the start-up object, the window and the data module before
            // the checks further down open the database again through consultar.
            TDM dm;
            JanelaGravada janela;
            InicioSistema inicio(dm, janela);
            inicio.definirExecutavel(m_programa + nomePreluda);
            try {
                // Whatever leaves FormShow is noted and not examined: the columns just say whether
                // something escaped. The text of such an error is the subject of formShowSemBanco.
                inicio.FormShow();
            } catch (...) {
                escapou = true;
            }
            // Read after the exception was caught, so it holds what the start-up had found by
            // then, and it is the folder the expected messages must name.
            pasta = inicio.pastaReferencia();

            QCOMPARE(registrosComoTexto(m_notificador), esperadas(mensagens, pasta));
            QCOMPARE(janela.fechamentos, fechamentos);
            QCOMPARE(janela.configuracoes, configuracoes);
            QCOMPARE(m_encerramentos, encerramentos);
            QCOMPARE(escapou, excecao);
            // Everything up to the reference folder ran in every case.
            QCOMPARE(AnoAtu, QStringLiteral("2017"));
            QCOMPARE(janela.exercicio, QStringLiteral("Ex: 2017"));
            QCOMPARE(janela.nomeCliente, PREFEITURA);
            QCOMPARE(janela.gruposFechados, 1);
            QCOMPARE(janela.titulos.size(), 2);
            QVERIFY2(
                janela.titulos[0].startsWith(QStringLiteral("VORN 8.0 - MÓDULO TCE/MT - Atualizado dia ")),
                qPrintable(janela.titulos[0]));
            // The folder is appended even when it is empty, and the caption then ends in "Preluda:
            // ".
            QCOMPARE(janela.titulos[1], janela.titulos[0] + QStringLiteral(" Preluda: ") + pasta);
        }

        // The last branch covers "antigo", where the first start merely copies the file, as well
        // as "nenhum" and "inexistente".
        if (parametros == QLatin1String("referencia"))
            QCOMPARE(pasta, m_referencia);
        else if (parametros == QLatin1String("APLIC_XML"))
            QCOMPARE(pasta,
                     m_raiz->filePath(QStringLiteral("dados/VORN_8")) + QStringLiteral("\\TOLVEX\\MT\\"));
        else
            QCOMPARE(pasta, QString());

        // FazAjuste: the fixed level codes of RECTAB and the wider TCEMT_DOCDiversos.TIPO.
        const QVariant n1 =
            consultar(QStringLiteral("SELECT N1 FROM RECTAB WHERE CODRE_ORIGEM = '7210.99.01.00.00'"));
        // The declared length is read from Firebird's own system tables, where the width belongs
        // to the field definition the column refers to. It is 30 in the template and 50 after the
        // adjustment.
        const QVariant largura =
            consultar(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN "
                                     "RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                     "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'TCEMT_DOCDIVERSOS' AND "
                                     "R.RDB$FIELD_NAME = 'TIPO'"));
        // Looks at both effects in either case, so a start-up that stopped early must have left
        // the database as the template had it. In the filled codes the first group is split into
        // digits: 1113.05 gives 1.1.1.3.05 at the fifth level.
        if (ajustou) {
            QCOMPARE(n1.toString(), QStringLiteral("7.0.0.0.00.00.00"));
            QCOMPARE(largura.toInt(), 50);
            // The level step filled the codes of the court's table.
            QCOMPARE(
                consultar(QStringLiteral("SELECT N5 FROM RECTAB WHERE CODRE_ORIGEM = '1113.05.00.00.00'"))
                    .toString(),
                QStringLiteral("1.1.1.3.05.00.00"));
        } else {
            QVERIFY2(n1.isNull() || n1.toString().isEmpty(), qPrintable(n1.toString()));
            QCOMPARE(largura.toInt(), 30);
        }
    }

    // A second FazAjuste finds the column already wide and changes nothing.
    void fazAjusteRepetido()
    {
        m_banco = copiarBancoModelo(m_base + QStringLiteral("ARQ2017"));
        QVERIFY(!m_banco.isEmpty());
        QVERIFY(escreverArquivo(m_programa + "VORN.INI",
                                "[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + m_base.toUtf8() + "\r\n"));
        copiarReferencia(m_referencia);
        salvarParametros(m_programa + ARQUIVO_PARAMETROS_APLIC, m_referencia);
        // Counted before the adjustment, to show that widening the column loses no row. The check
        // for more than zero keeps the comparison from passing on an empty table.
        const int documentos = consultar(QStringLiteral("SELECT COUNT(*) FROM TCEMT_DOCDIVERSOS")).toInt();
        QVERIFY(documentos > 0);
        {
            TDM dm;
            JanelaGravada janela;
            InicioSistema inicio(dm, janela);
            // Called directly, without FormShow, so the first call widens the column and the
            // second meets it already at its new size, on the same connection.
            inicio.FazAjuste();
            inicio.FazAjuste();
        }
        QVERIFY(m_notificador.registros.isEmpty());
        QCOMPARE(consultar(QStringLiteral("SELECT COUNT(*) FROM TCEMT_DOCDIVERSOS")).toInt(), documentos);
    }

    // A database that cannot be opened (missing, read-only, shut down by the administrator), or one the
    // connection refuses right after the attach (the engine's read-only mode): the connection message and
    // the request to end; then the CADCLI read fails too and its error leaves FormShow before anything else
    // ran. The window hands that error to the program-wide handler, whose box says the cause in Portuguese.
    void formShowSemBanco_data()
    {
        // The database: "ausente" (missing), "arquivo" (there, chmod 444), "modo" (there, in the engine's
        // read-only mode, which attaches and would refuse only the writes) or the mode of gfix -shut
        // ("full", "single", "multi"; the program's user is neither the owner nor SYSDBA, whom single and
        // multi still let in).
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("causa"); // how the handler's box begins, %BANCO% the database
        // Title and opening words of the handler's box, in the "titulo|texto" form of
        // registrosComoTexto.
        const QString erro = QStringLiteral("Atenção|O seguinte erro ocorreu...\rErro: ");
        QTest::newRow("banco ausente")
            << QStringLiteral("ausente")
            << erro + QStringLiteral("Banco de dados não encontrado:\r%BANCO%\r\rVerifique as chaves");
        // The engine refuses it as root too: for root it looks at the write bits itself.
        QTest::newRow("banco somente leitura")
            << QStringLiteral("arquivo")
            << erro +
                   QStringLiteral("O arquivo \"%BANCO%\" é somente leitura ou está num disco somente "
                                  "leitura, e o programa precisa gravar nele.\rLibere a gravação no arquivo "
                                  "(ou copie-o para um disco que aceite gravação) e tente novamente.\r\r"
                                  "Mensagem do banco de dados:\rno permission for read-write access to "
                                  "database %BANCO%");
        // Nothing of the engine's follows: the attach itself went through.
        QTest::newRow("banco em modo somente leitura")
            << QStringLiteral("modo")
            << erro + QStringLiteral(
                          "O banco de dados \"%BANCO%\" foi colocado em modo somente leitura, e o "
                          "programa precisa gravar nele.\rPeça ao administrador do banco de dados que "
                          "o coloque de volta em modo de leitura e gravação (gfix -mode read_write) e "
                          "tente novamente.");
        // The three modes must end in the same text, so they share one row definition and differ
        // in the mode handed to desligarBanco.
        for (const char *modo : {"full", "single", "multi"})
            QTest::addRow("banco desligado (%s)", modo)
                << QString::fromLatin1(modo)
                << erro + QStringLiteral("O banco de dados \"%BANCO%\" foi desligado pelo administrador do "
                                         "banco de dados, e o programa não pode abri-lo.\rPeça ao "
                                         "administrador do banco de dados que o coloque de volta em "
                                         "funcionamento (gfix -online) e tente novamente.\r\rMensagem do "
                                         "banco de dados:\rdatabase %BANCO% shutdown");
    }
    void formShowSemBanco()
    {
        QFETCH(QString, banco);
        QFETCH(QString, causa);
        // Written out by hand because the row "ausente" never makes a copy. For the others the
        // comparison below confirms that the copy lands on this very path.
        m_banco = m_base + QStringLiteral("ARQ2017/VORN2017.FDB");
        if (banco != QLatin1String("ausente"))
            QCOMPARE(copiarBancoModelo(m_base + QStringLiteral("ARQ2017")), m_banco);
        // The permissions and the modes are changed after the copy, which itself needs a database
        // file it can write.
        if (banco == QLatin1String("arquivo"))
            QVERIFY(QFile::setPermissions(m_banco, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (banco == QLatin1String("modo"))
            QVERIFY(colocarEmModoSomenteLeitura(m_banco));
        if (banco == QLatin1String("full") || banco == QLatin1String("single") ||
            banco == QLatin1String("multi"))
            QVERIFY(desligarBanco(m_banco, banco));
        QVERIFY(escreverArquivo(m_programa + "VORN.INI",
                                "[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + m_base.toUtf8() + "\r\n"));
        TDM dm;
        JanelaGravada janela;
        InicioSistema inicio(dm, janela);
        // Keeps the exception alive after the catch block, so that it can be handed to
        // AppException once the state of the start-up has been checked.
        std::exception_ptr escapou;
        try {
            inicio.FormShow();
        } catch (...) {
            escapou = std::current_exception();
        }
        QVERIFY(escapou);
        // One message so far: the cause is not shown yet, as it is still in the exception that
        // left FormShow.
        QCOMPARE(registrosComoTexto(m_notificador), QStringList{MSG_SEM_CONEXAO});
        QCOMPARE(m_encerramentos, 1);
        // The program ends as after a failure, not as after the user's "Sair".
        QCOMPARE(codigoEncerramento(), 1);
        // No caption, no closed groups and no year: the start-up stopped before it touched the
        // window or the shared year.
        QVERIFY(janela.titulos.isEmpty());
        QCOMPARE(janela.gruposFechados, 0);
        QCOMPARE(AnoAtu, QString());

        // Plays the part of the program-wide handler. Its box becomes the second record, after the
        // connection message.
        AppException(escapou);
        const QStringList caixas = registrosComoTexto(m_notificador);
        QCOMPARE(caixas.size(), 2);
        const QString esperada = QString(causa).replace(QStringLiteral("%BANCO%"), m_banco);
        // Compared by its beginning, since further text may follow the cause, such as the rest of
        // the engine's message. In the read-only mode no such text exists, so the whole box is
        // compared below.
        QVERIFY2(caixas[1].startsWith(esperada), qPrintable(caixas[1]));
        if (banco == QLatin1String("modo"))
            QCOMPARE(caixas[1], esperada);
    }
};

} // namespace

// Runs the tests without a graphical application; that is enough because the window and the
// message boxes are replaced by recorders. The .moc include after it is needed because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstInicioSistema)
#include "tst_iniciosistema.moc"
