// Values at the edges of their columns typed into two registers and saved with Confirmar, through the
// whole save (posting, the column check, the transaction): the public-debt register (INTEGER, NUMERIC(18,2)
// and VARCHAR(10) columns) and the law register (INTEGER columns, VARCHAR(255)). The largest value a column
// holds is stored exactly; one beyond it, or a decimal place more than the scale, is refused with a message
// that names the field by its caption: nothing is stored, the form stays editing with the typed text and
// the focus on the field, no transaction is left open. A text one character longer than its column is
// typed into a field whose control does not cut it (the edits of these registers stop at the column's
// width; a memo would not).
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "UDividaPublica.h"
#include "ULeiManual.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Builds a two-column reference table, the code column taking the name passed in. The descriptions
// are made from the codes, so "05" reads "ITEM 05".
TabelaMemoria referenciaTexto(const char *codigo, const QStringList &codigos)
{
    TabelaMemoria t(
        {DefCampo::texto(QLatin1String(codigo), 3), DefCampo::texto(QStringLiteral("DESCRICAO"), 60)});
    for (const QString &c : codigos)
        t.acrescentar({c, QStringLiteral("ITEM ") + c});
    t.mesclarAlteracoes();
    return t;
}

// The two amounts are cast to text in the database so that they are compared digit by digit.
// 9999999999999999.99 has 18 digits, more than a double can carry.
QStringList dividasGravadas()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, TIPO, LEI, QTDPARCELA, "
                                                "CAST(VALORPARCELA AS VARCHAR(30)), "
                                                "CAST(VALORAUTORIZADO AS VARCHAR(30)) FROM TCEMT_DIVIDAPUBLICA "
                                                "ORDER BY CODIGO"));
}

QStringList leisGravadas()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, LEI_NUMERO, LEI_ANO, LEI_VEICCOMUNICACAO FROM "
                                                "TCEMT_LEI ORDER BY EMPRESA, LEI_ANO, LEI_NUMERO"));
}

// The leading space joins it to the sentence before. Each refusal built here ends with it, so a
// change of wording in the program is followed in this one place.
const QString FIM = QStringLiteral(" Nada foi gravado.");

// The expected refusal for an INTEGER column, whose range is that of a signed 32-bit number. The
// two-argument arg() fills both places in one pass, so a "%" inside a value would not be taken for
// a place mark. The caption is read as UTF-8 because it may carry accents.
QString foraDoIntervalo(const char *valor, const char *campo)
{
    return QStringLiteral("O valor %1 do campo \"%2\" está fora do intervalo aceito (de -2147483648 a "
                          "2147483647).")
               .arg(QLatin1String(valor), QString::fromUtf8(campo)) +
           FIM;
}

class TstLimitesGravacao : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Confirmar with the value typed into the column's field, the other fields filled to save; a text
    // longer than the field takes goes in with the field's limit lifted.
    void confirmarCom(TFrmCadastro &f, const QString &coluna, const QString &valor, const QString &mensagem,
                      const std::function<QStringList()> &gravadas, const QString &gravada)
    {
        // The temporary made by toLatin1() lives until the end of this statement, so the pointer
        // is good for the call but must not be kept.
        QLineEdit *e = edit(f, coluna.toLatin1().constData());
        QVERIFY(e);
        // QLineEdit cuts text at its maximum length. For "81200000012", 11 characters for a column
        // of 10, the limit has to be raised, or the column check would never meet the extra
        // character. Shorter values leave the control as the form set it.
        if (valor.size() > e->maxLength())
            e->setMaxLength(valor.size());
        digitar(e, valor);
        // Makes sure the control took the whole value; otherwise a cut text might be saved and the
        // case would test something else.
        QCOMPARE(e->text(), valor);
        // Taken just before the save, so that a refusal can be shown to have left the table
        // exactly as it was.
        const QStringList antes = gravadas();
        // Drops whatever was announced while the form was being filled, leaving the messages of
        // Confirmar alone for the comparison.
        m_amb.mensagens();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // Holds for both outcomes: a save has to end its transaction, and a refusal must not leave
        // one waiting.
        QVERIFY(!m_amb.dm().emTransacao());
        if (gravada.isEmpty()) {
            QCOMPARE(gravadas(), antes);
            QVERIFY(f.editando());
            // The refused value stays as typed, neither cut nor rounded, so the user can correct
            // it.
            QCOMPARE(e->text(), valor);
            QCOMPARE(QApplication::focusWidget(), e);
        } else {
            QVERIFY(!f.editando());
            // The new row is expected at the end of the list. That holds because init() empties
            // both tables, so antes has no rows here.
            QCOMPARE(gravadas(), antes + QStringList{gravada});
        }
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The codes cover what the tests type: debt type 05, currency 1, bank 001 and nature 12. A
        // code taken out of these tables would make the form refuse the record for a reason other
        // than the column limit.
        QVERIFY(m_amb.criarReferencia(
            {{QStringLiteral("TIPO_DIVIDA_PUBLICA.XML"), referenciaTexto("TDVPB_CODIGO", {"01", "02", "05", "11"})},
             {QStringLiteral("TIPO_MOEDA.XML"), referenciaTexto("TMO_CODIGO", {"1", "2"})},
             {QStringLiteral("BANCO.XML"), referenciaTexto("BCO_CODIGO", {"001"})},
             {QStringLiteral("NATUREZA_LEI.XML"),
              tabela("NLEI_CODIGO", "NLEI_DESCRICAO", {{12, QStringLiteral("LEI ORÇAMENTÁRIA ANUAL")}})}}));
        // Firebird accepts no DDL directly inside a block, so the DROP goes through EXECUTE
        // STATEMENT, and only if the table exists. CONTRATOS is then made with just the two
        // columns used here, and the grant opens it to whichever user the form connects as.
        QVERIFY2(
            m_amb.ddl({QStringLiteral("EXECUTE BLOCK AS BEGIN IF (EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE "
                                      "RDB$RELATION_NAME = 'CONTRATOS')) THEN EXECUTE STATEMENT 'DROP TABLE "
                                      "CONTRATOS'; END"),
                       QStringLiteral("CREATE TABLE CONTRATOS (CODIGO VARCHAR(7) NOT NULL, OBJETI VARCHAR(255))"),
                       QStringLiteral("GRANT ALL ON CONTRATOS TO PUBLIC")}),
            qPrintable(m_amb.motivo));
        // This runs after the DDL because it fills the new table; 0003/17 is the contract that
        // dividaPublica() types. Being one block, it is a single statement, so an error in one
        // part undoes the others too.
        const QVariant feito = AmbienteTelas::outro(QStringLiteral(
            "EXECUTE BLOCK AS BEGIN "
            "INSERT INTO CONTRATOS (CODIGO, OBJETI) VALUES ('0003/17', 'OBJETO DO 0003/17'); "
            "DELETE FROM TCEMT_DIVIDASALDO; DELETE FROM TCEMT_DIVIDAPUBLICA; DELETE FROM TCEMT_LEI; "
            "END"));
        // A result that begins with "<" is the text of an error, and it is shown as the reason for
        // the failure.
        QVERIFY2(!feito.toString().startsWith(QLatin1Char('<')), qPrintable(feito.toString()));
        m_amb.mensagens();
    }

    void cleanup() { m_amb.liberar(); }

    // Each row puts one value into an otherwise good record, 1|05|812|10|90.00|1000.00. In the
    // rows that save, gravada is that record with one column changed; in the refused ones it is
    // empty.
    void dividaPublica_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravada");
        const QString ok = QStringLiteral("Registro Gravado com Sucesso!!!");
        // clang-format off
        QTest::newRow("inteiro máximo") << "QTDPARCELA" << "2147483647" << ok << "1|05|812|2147483647|90.00|1000.00";
        QTest::newRow("inteiro máximo+1") << "QTDPARCELA" << "2147483648" << foraDoIntervalo("2147483648", "Qtd.Parcela") << "";
        // 2^32 cut to 32 bits is 0, so a conversion that drops the high bits would store a
        // harmless-looking 0 instead of refusing.
        QTest::newRow("inteiro 2^32") << "QTDPARCELA" << "4294967296" << foraDoIntervalo("4294967296", "Qtd.Parcela") << "";
        QTest::newRow("inteiro mínimo-1") << "QTDPARCELA" << "-2147483649" << foraDoIntervalo("-2147483649", "Qtd.Parcela") << "";
        // 16 digits before the comma and 2 after make the 18 of the column. The value is typed
        // with a comma and comes back from the database with a point.
        QTest::newRow("numeric(18,2) máximo") << "VALORPARCELA" << "9999999999999999,99" << ok << "1|05|812|10|9999999999999999.99|1000.00";
        // One digit too many for the precision, although the scaled value, 10^18, still fits the
        // 64-bit integer behind the column. The refusal therefore cannot be left to an overflow in
        // storage.
        QTest::newRow("numeric(18,2) máximo+1") << "VALORPARCELA" << "10000000000000000" << QStringLiteral("O valor 10000000000000000 do campo \"Valor Parcela\" é grande demais (no máximo 16 dígitos antes da vírgula).") + FIM << "";
        QTest::newRow("numeric(18,2) mínimo-1") << "VALORAUTORIZADO" << "-10000000000000000" << QStringLiteral("O valor -10000000000000000 do campo \"Valor Autorizado Lei\" é grande demais (no máximo 16 dígitos antes da vírgula).") + FIM << "";
        // The third decimal is refused, not rounded to 90,13 or cut to 90,12, so the user learns
        // that the amount would change.
        QTest::newRow("numeric(18,2) casa a mais") << "VALORPARCELA" << "90,125" << QStringLiteral("O campo \"Valor Parcela\" aceita no máximo 2 casas decimais (valor informado: 90,125).") + FIM << "";
        QTest::newRow("varchar(10) cheio") << "LEI" << "8120000001" << ok << "1|05|8120000001|10|90.00|1000.00";
        QTest::newRow("varchar(10)+1") << "LEI" << "81200000012" << QStringLiteral("O campo \"Lei\" aceita no máximo 10 caracteres (foram informados 11).") + FIM << "";
        // clang-format on
    }

    void dividaPublica()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);

        TFrmDividaPublica f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.DBEdit1, QStringLiteral("05"));
        f.DBEdit4->setFocus(Qt::TabFocusReason); // leaving the type applies its rules
        // Lets pending events run, so that what the type's rules set is in place before the other
        // fields are filled.
        QApplication::processEvents();
        const int item = f.rztipo->findData(QStringLiteral("1"));
        // Setting the index in code does not emit activated(), which Qt keeps for a choice made by
        // the user. It is emitted by hand so that the form reacts as it would to that choice.
        f.rztipo->setCurrentIndex(item);
        emit f.rztipo->activated(item);
        // A complete record that saves as it stands: 10 instalments of 90 make the 900, within the
        // authorised 1000. confirmarCom() then replaces the one value under test.
        const QList<QPair<QLineEdit *, QString>> valores{
            {f.DBEdit4, "1"},        {f.DBEdit2, "812"},        {f.DataInsc, "30112016"},
            {f.DBEdit6, "1"},        {f.DBEdit7, "1000"},       {f.DBEdit8, "900"},
            {f.DBEdit9, "10"},       {f.DBEdit10, "90"},        {f.EvDBDateEdit1, "31012017"},
            {f.DBEdit13, "0003/17"}, {f.EvDBDateEdit2, "15122016"}};
        for (const auto &[e, v] : valores)
            digitar(e, v);
        confirmarCom(f, coluna, valor, mensagem, dividasGravadas, gravada);
        // A failed check inside confirmarCom() returns from that method alone, so the failure is
        // asked for here. After a save there is nothing to cancel.
        if (!gravada.isEmpty() || QTest::currentTestFailed())
            return;
        // Cancelar drops the refused value.
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(dividasGravadas(), QStringList());
    }

    void leiManual_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravada");
        const QString ok = QStringLiteral("Registro Gravado com Sucesso!!!");
        // 255 characters fill the column exactly; the last row adds one more to reach 256.
        const QString longo = QString(255, QLatin1Char('D'));
        // clang-format off
        QTest::newRow("número máximo") << "LEI_NUMERO" << "2147483647" << ok << "1|2147483647|2017|DIÁRIO OFICIAL";
        QTest::newRow("número 2^32+5") << "LEI_NUMERO" << "4294967301" << foraDoIntervalo("4294967301", "Lei") << "";
        // 4294969313 less 2^32 is 2017, so a cut to 32 bits would store a believable year and go
        // unnoticed. The row above does the same with law number 5.
        QTest::newRow("ano 2^32+2017") << "LEI_ANO" << "4294969313" << foraDoIntervalo("4294969313", "Ano Lei") << "";
        // The lowest INTEGER is stored as typed: the limit tested is that of the column, not
        // whether the year makes sense.
        QTest::newRow("ano mínimo") << "LEI_ANO" << "-2147483648" << ok << "1|15|-2147483648|DIÁRIO OFICIAL";
        QTest::newRow("ano mínimo-1") << "LEI_ANO" << "-2147483649" << foraDoIntervalo("-2147483649", "Ano Lei") << "";
        QTest::newRow("varchar(255) cheio") << "LEI_VEICCOMUNICACAO" << longo << ok << "1|15|2017|" + longo;
        QTest::newRow("varchar(255)+1") << "LEI_VEICCOMUNICACAO" << longo + "D" << QStringLiteral("O campo \"Local de Publicação\" aceita no máximo 255 caracteres (foram informados 256).") + FIM << "";
        // clang-format on
    }

    void leiManual()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);

        TFrmLeiManual f;
        mostrar(f);
        f.BtnIncluir->click();
        // A municipal law must have its place of publication, so it is filled; "N" lets the fields
        // of the altered law stay blank. The column under test is typed over afterwards, which is
        // why the saved rows differ from 15, 2017 and DIÁRIO OFICIAL in one place.
        preencherEmOrdem(f, QStringLiteral("1|15|2017|3-Municipal|12-LEI ORÇAMENTÁRIA ANUAL|10032017|N|||||"
                                           "DIÁRIO OFICIAL"));
        confirmarCom(f, coluna, valor, mensagem, leisGravadas, gravada);
    }
};

} // namespace

// As the test class is declared in this .cpp, its generated code is included right below; without
// it the slots would have no meta-object to be run from.
QTEST_MAIN(TstLimitesGravacao)
#include "tst_limitesgravacao.moc"
