/*
 * Writes the contractors of the selected contracts and their registration certificates, one XML
 * file each. Both generators assemble their query from the same select and join pieces, with the
 * contract number items of PreparaSQL_CONT_NUMADITIVO in the middle, and choose between the
 * initial selection and that of the month. For each result row numerosDaLinha works out the
 * contract numbers and the punctuated document, the checks log through erro, and the row is then
 * written even when a check failed. The certificate file also remembers the keys it has written
 * and leaves repeated ones out.
 */
#include "Contratado.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QSet>

using namespace TiposRet;

namespace
{

// Menu paths go to Log as the place where the user corrects the data.
const QString MENU_CONTRATOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString MENU_CERTIDAO =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão "
                   "de Registro Cadastral do Fornecedor");

// The contracts signed in the month of the exercise or with an amendment registered in it.
const QString CONTRATOS_DO_MES =
    QStringLiteral("((EXTRACT(MONTH FROM CT.DTASSI) = ? "
                   "    AND EXTRACT(YEAR FROM CT.DTASSI) = (SELECT CADCLI.MEXER FROM CADCLI)) "
                   "  OR (EXTRACT(MONTH FROM CAD.DATAINSC) = ? "
                   "    AND EXTRACT(YEAR FROM CAD.DATAINSC) = (SELECT CADCLI.MEXER FROM CADCLI)))");

// The select items every contractor row starts with.
const QString CONTRATO_DA_LINHA =
    QStringLiteral("SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ");
// Follows the items of PreparaSQL_CONT_NUMADITIVO, whose text has to end in a comma for the select
// list to hold together.
const QString CONTRATADO_DA_LINHA =
    QStringLiteral(" CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, CT.CODIF, B.INSMF AS CG_IDENTIFICACAO");
// The inner join drops a contract whose CODIF has no DESFOR row, so the empty document reported by
// the checks is a registered contractor without INSMF.
const QString JUNCOES = QStringLiteral(" FROM CONTRATOS CT INNER JOIN DESFOR B ON B.CODIF = CT.CODIF ");
// Ends in WHERE, so it has to be the last join and a condition must follow directly. The left join
// keeps contracts without amendments; a contract with three amendments yields three joined rows,
// which SELECT DISTINCT folds together when the selected items are equal.
const QString ADITAMENTOS =
    QStringLiteral(" LEFT JOIN CONTRATOSADITAMENTO CAD ON CAD.CONTRATO = CT.CODIGO WHERE ");

// Logs one message against the current row. The warning flag belongs to the current file, not to
// the message, so it is set just before Log and put back to false afterwards; otherwise a warning
// would leave the flag on for whatever is logged next. The number goes into the message code and
// is counted separately in each generator.
void erro(MotorGeracao &m, int numero, const QString &descricao, const QString &resolver,
          const QString &assunto, bool advertencia = false)
{
    m.arquivoAtual().Advertencia = advertencia;
    m.Log(descricao, resolver, m.registroAtual(), m.codigo(numero, assunto));
    m.arquivoAtual().Advertencia = false;
}

// The row's contract numbers and the contractor's punctuated CPF or CNPJ.
struct NumerosDaLinha {
    NumerosContrato contrato;
    QString identificacao;
};

// Reads the engine's current row through CdsGeral, so it has to be called from within a row
// writer. CONT_NATUREZA is not in the select pieces above: it comes with the text of
// PreparaSQL_CONT_NUMADITIVO, and a query without that fragment would lack it.
NumerosDaLinha numerosDaLinha(MotorGeracao &m)
{
    TabelaMemoria &g = m.CdsGeral();
    NumerosDaLinha r;
    r.identificacao = MascaraCnpjCpfCei(g.texto(QStringLiteral("CG_IDENTIFICACAO")));
    r.contrato = m.VerificaCONT_NumAditivo(g.texto(QStringLiteral("CONT_NATUREZA")), true);
    return r;
}

// Names the contractor by CODIF because the CPF or CNPJ may be the very thing missing. With CODIF
// 123 the message reads "CPF/CNPJ do Contratado (Código: 123) não pode ser vazio".
QString deContratado(const TabelaMemoria &g)
{
    return QStringLiteral("do Contratado (Código: ") + g.texto(QStringLiteral("CODIF")) + QLatin1Char(')');
}

} // namespace

void CONTRATADO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONTRATADO.XML"), QStringLiteral("Contratado")},
        [&] {
            const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
            const bool inicial = DocumentosContrato::selecaoInicial(m);
            // Placeholders are positional, so the parameters follow the text: first those of the
            // number fragment in the select list, then the month twice, for the signing and the
            // amendment date. The initial condition has no placeholder and gets an empty list. The
            // outer parentheses of CONTRATOS_DO_MES keep the entity filter, added after it, from
            // binding to the second half of the OR only. ORDER BY 2 sorts by CONT_NUMERO.
            return FragmentoSQL{
                       CONTRATO_DA_LINHA + cont.texto + CONTRATADO_DA_LINHA + JUNCOES + ADITAMENTOS +
                           (inicial ? DocumentosContrato::contratosAnterioresVigentes() : CONTRATOS_DO_MES),
                       cont.parametros +
                           (inicial ? QVariantList{}
                                    : QVariantList{c.parametros().numeroMes(), c.parametros().numeroMes()})} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) + QStringLiteral(" ORDER BY 2");
        },
        [&](LinhaArquivo &l) {
            const NumerosDaLinha linha = numerosDaLinha(m);
            const NumerosContrato &numeros = linha.contrato;
            const QString &identificacao = linha.identificacao;
            const QString tipo = l.coluna(QStringLiteral("CONT_TIPO"));
            if (tipo.isEmpty())
                erro(m, 1,
                     QStringLiteral("Tipo do Contrato n.º ") + numeros.VarContNumero +
                         QStringLiteral(" não pode ser vazio"),
                     MENU_CONTRATOS, QStringLiteral("Tipo do Contrato"));
            // Tests the text after masking, the same text that is written below.
            if (identificacao.isEmpty())
                erro(m, 2,
                     QStringLiteral("CPF/CNPJ ") + deContratado(l.consulta()) +
                         QStringLiteral(" não pode ser vazio"),
                     MENU_CONTRATOS, QStringLiteral("CPF/CNPJ do Contratado"));
            // Reached whatever the checks found: an error is logged but the row still goes into
            // the file.
            l.acrescentar();
            l.texto(QStringLiteral("CONT_Numero"), numeros.VarContNumero, 16);
            l.texto(QStringLiteral("CONT_NumAditivo"), numeros.VarContNumAdit, 16);
            l.definir(QStringLiteral("CONT_Tipo"), m.Ret(I, tipo, 0).toLongLong());
            l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
        });
}

void CONTRATADO_CERTIDAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const QString assuntoCertidao = QStringLiteral("Certidão do Contratado");
    QSet<QString> chaves; // the five key fields of the rows already in the file
    // The initial load: every certificate of the contractors of the contracts signed before the exercise,
    // whatever its dates; a certificate without number or type is then only a warning.
    bool inicial = false;
    // The query function sets inicial and the row writer reads it, so the query has to be built
    // before the first row is handled. Both capture the locals by reference, which makes the key
    // set start empty on each call.
    m.gerarArquivo(
        {QStringLiteral("CONTRATADO_CERTIDAO.XML"), QStringLiteral("Contratado_Certidao")},
        [&] {
            inicial = DocumentosContrato::selecaoInicial(m);
            const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
            // The month is bound three times here: once for the certificate's DATA_TCE and twice
            // inside CONTRATOS_DO_MES. The inner join on DESFORCRC leaves out contractors without
            // certificates and gives one row per certificate to the others. The sort goes by
            // select position, so adding or removing an item changes it, and with it which of two
            // duplicates comes first.
            return FragmentoSQL{
                       CONTRATO_DA_LINHA + cont.texto + CONTRATADO_DA_LINHA +
                           QStringLiteral(", D.DOCNUMCRC AS CCERT_NUMERO, D.TIPOCERT_TCE AS TCERT_CODIGO, "
                                          "D.DATAEMICRC AS "
                                          "CCERT_DATAEMISSAO, D.DATAFIM AS CCERT_DATAVALIDADE") +
                           JUNCOES + QStringLiteral(" INNER JOIN DESFORCRC D ON D.CODIF = B.CODIF") +
                           ADITAMENTOS +
                           (inicial ? QStringLiteral(
                                          "EXTRACT(YEAR FROM CT.DTASSI) < (SELECT CADCLI.MEXER FROM CADCLI)")
                                    : QStringLiteral("EXTRACT(MONTH FROM D.DATA_TCE) = ? "
                                                     "AND EXTRACT(YEAR FROM D.DATA_TCE) = (SELECT "
                                                     "CADCLI.MEXER "
                                                     "  FROM CADCLI) "
                                                     "AND ") +
                                          CONTRATOS_DO_MES),
                       cont.parametros +
                           (inicial ? QVariantList{}
                                    : QVariantList{c.parametros().numeroMes(), c.parametros().numeroMes(),
                                                   c.parametros().numeroMes()})} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) +
                   QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
        },
        [&](LinhaArquivo &l) {
            const NumerosDaLinha linha = numerosDaLinha(m);
            const NumerosContrato &numeros = linha.contrato;
            const QString &identificacao = linha.identificacao;
            const QString de = deContratado(l.consulta());
            const QString numero = l.coluna(QStringLiteral("CCERT_NUMERO"));
            const QString tipoCertidao = l.coluna(QStringLiteral("TCERT_CODIGO"));
            const QString tipo = l.coluna(QStringLiteral("CONT_TIPO"));
            const QString emissao = l.coluna(QStringLiteral("CCERT_DATAEMISSAO"));
            const QString validade = l.coluna(QStringLiteral("CCERT_DATAVALIDADE"));
            // In the initial load this check and the one on the certificate type only warn; the
            // other empty-field checks stay errors.
            if (numero.isEmpty())
                erro(m, 1,
                     QStringLiteral("O Código da Certidão ") + de + QStringLiteral(" não pode ser vazio"),
                     MENU_CONTRATOS, assuntoCertidao, inicial);
            if (identificacao.isEmpty())
                erro(m, 2, QStringLiteral("CPF/CNPJ ") + de + QStringLiteral(" não pode ser vazio"),
                     MENU_CONTRATOS, assuntoCertidao);
            if (tipoCertidao.isEmpty())
                erro(m, 3, QStringLiteral("Tipo de Certidão ") + de + QStringLiteral(" não pode ser vazio"),
                     MENU_CERTIDAO, assuntoCertidao, inicial);
            if (tipo.isEmpty())
                erro(m, 4,
                     QStringLiteral("Tipo do Contrato n.º ") + numeros.VarContNumero +
                         QStringLiteral(" não pode ser vazio"),
                     MENU_CONTRATOS, assuntoCertidao);
            if (emissao.isEmpty())
                erro(m, 5,
                     QStringLiteral("Data da Emissão da Certidão ") + de +
                         QStringLiteral(" não pode ser vazio"),
                     MENU_CERTIDAO, assuntoCertidao);
            if (validade.isEmpty())
                erro(m, 6, QStringLiteral("Data de Validade ") + de + QStringLiteral(" não pode ser vazio"),
                     MENU_CERTIDAO, assuntoCertidao);
            // Compared as dates: a text that is no date is the row's error, not the run's end.
            if (!emissao.isEmpty() && !validade.isEmpty()) {
                // Each conversion yields no value when the text is not a date, after which the
                // comparison is skipped. Empty dates were already reported above and do not get
                // here.
                const auto dataEmissao =
                    m.dataOuErro(emissao, QStringLiteral("CCERT_DataEmissao"), MENU_CERTIDAO);
                const auto dataValidade =
                    m.dataOuErro(validade, QStringLiteral("CCERT_DataValidade"), MENU_CERTIDAO);
                // Equal dates pass: only a validity before the issue date, such as 09/03/2017
                // against 10/03/2017, is an error.
                if (dataEmissao && dataValidade && *dataValidade < *dataEmissao)
                    erro(m, 7,
                         QStringLiteral("A Data de Validade \"") + validade +
                             QStringLiteral("\" não pode ser Menor qua a Data de Emissão \"") + emissao +
                             QStringLiteral("\" ") + de,
                         MENU_CERTIDAO, assuntoCertidao);
            }

            // The key is built from the values as the file will carry them, so two certificate
            // numbers that differ in the table but become the same text through Ret count as
            // duplicates. The certificate's own type and dates are not in the key: a second
            // certificate differing only in those is left out too.
            const QStringList valores{m.Ret(S, numeros.VarContNumero, 16),
                                      m.Ret(S, numeros.VarContNumAdit, 16), m.Ret(I, tipo, 0),
                                      m.Ret(S, identificacao, 20), m.Ret(S, numero, 25)};
            // The control character keeps neighbouring fields apart; without it "12" and "3" would
            // give the same key as "1" and "23".
            const QString chave = valores.join(QChar(0x1f));
            if (chaves.contains(chave)) {
                // Only a warning, and the first row in sort order is the one that stays. The
                // checks above have already run for the repeated row, so its errors are logged as
                // well.
                erro(m, 8,
                     QStringLiteral("Numero do Documento \"") + numero +
                         QStringLiteral("\" duplicado para o CNPJ \"") + identificacao +
                         QStringLiteral(
                             "\". Observação: O registro foi considerado somente os Numeros, portanto "
                             "procure o Código parecido com o citado ignorando letras e outros caracteres. "
                             "(Contratado: ") +
                         l.coluna(QStringLiteral("CODIF")) + QLatin1Char(')'),
                     MENU_CERTIDAO, assuntoCertidao, true);
            } else {
                chaves.insert(chave);
                l.acrescentar();
                // The values already went through Ret for the key, so they are set as they are;
                // the positions follow the order of the list above.
                l.definir(QStringLiteral("CONT_Numero"), valores.at(0));
                l.definir(QStringLiteral("CONT_NumAditivo"), valores.at(1));
                l.definir(QStringLiteral("CONT_Tipo"), valores.at(2).toLongLong());
                l.definir(QStringLiteral("CG_Identificacao"), valores.at(3));
                l.definir(QStringLiteral("CCERT_Numero"), valores.at(4));
                l.texto(QStringLiteral("TCERT_Codigo"), tipoCertidao, 2);
                l.data(QStringLiteral("CCERT_DataEmissao"), emissao);
                l.data(QStringLiteral("CCERT_DataValidade"), validade);
            }
        });
}

void registrarGeradoresContratado(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const QList<DefCampo> contratado{
        campoTexto(QStringLiteral("CONT_Numero"), 16), campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
        campoInteiro(QStringLiteral("CONT_Tipo")), campoTexto(QStringLiteral("CG_Identificacao"), 20)};
    dados.definirCampos(QStringLiteral("Contratado"), contratado);
    // The certificate layout extends the contractor's. Text widths here and in the row writers
    // have to change together, as does the width used for the key.
    dados.definirCampos(QStringLiteral("Contratado_Certidao"),
                        contratado + QList<DefCampo>{campoTexto(QStringLiteral("CCERT_Numero"), 25),
                                                     campoTexto(QStringLiteral("TCERT_Codigo"), 2),
                                                     campoTexto(QStringLiteral("CCERT_DataEmissao"), 10),
                                                     campoTexto(QStringLiteral("CCERT_DataValidade"), 10)});
    registro.registrarGerador(QStringLiteral("CONTRATADO"), CONTRATADO);
    registro.registrarGerador(QStringLiteral("CONTRATADO_CERTIDAO"), CONTRATADO_CERTIDAO);
}
