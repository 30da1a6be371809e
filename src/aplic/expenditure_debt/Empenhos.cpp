/*
 * Generates the files about budget commitments: the month's commitments, those of two education
 * subfunctions, those tied to public works, and the annulments. Each generator gives the engine a
 * query and a step that turns one query row into an output row, and all of them write the organ,
 * unit and commitment number through the same shared helper. The main file does the most: its
 * query derives many codes with CASE expressions, and the row step then decides which procurement,
 * contract and engineering fields may be filled. Checks log a message and let the row through. The
 * last function declares the layouts and binds the generators, including one whose file is
 * skipped.
 */
#include "Empenhos.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QSet>

using CodigosDespesa::HISTORICO_EMPENHO;
using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;
using CodigosDespesa::vazio;

using namespace TiposRet;

namespace
{

// Named both in the checks' messages and as the place of an integer field that cannot be read.
const char16_t *const MENU_EMPENHO = u"Módulo Contas > Despesa > 1 - Empenho";

// The checks of EMPENHO.XML and ANULACAO_EMPENHO.XML.
const Mensagem FUNDAMENTO{2, u"Tipo do Fundamento", MENU_EMPENHO};
// The coded log writes the fix without the trailing blank.
const Mensagem NUMERO_LICITACAO{3, u"Número da Licitação", u"Módulo Contas > Despesa > 1 - Empenho ",
                                MENU_EMPENHO, true};
// Number 1 belongs to the annulment file, whose messages are counted apart from the 2 and 3 of the
// commitment file.
const Mensagem HISTORICO_ANULACAO{1, u"Histórico do Empenho", MENU_EMPENHO};

// An optional integer field: null when the text is empty, the number otherwise (a text that is no
// number is logged as an error of the row and left null).
QVariant inteiroOpcional(MotorGeracao &m, const QString &valor, const QString &campo)
{
    // Unlike the debts' integer fields, an empty text does not become 0 here. A field that must
    // never be null needs its own fallback, as the direct-purchase basis has.
    const std::optional<qlonglong> n = m.inteiroOuErro(valor, campo, QString::fromUtf16(MENU_EMPENHO));
    return n ? QVariant(*n) : QVariant();
}

// The sum of the month's rows of one commitment number and type on current-budget lines of the row's
// entity, for CkTratarEmpenhoGlobal.
const QString SOMA_GLOBAL = QStringLiteral(
    " (SELECT SUM(Z.VADEM) FROM DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
    "  WHERE Z.NEMPG = A.NEMPG AND Z.TPEM = A.TPEM AND Y.EMPRESA = B.EMPRESA AND Y.EXTRA = 'N' "
    "  AND EXTRACT(MONTH FROM Z.DATAE) = ? "
    "  AND EXTRACT(YEAR FROM Z.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)) AS EMP_VALORGLOBAL, ");

// Computed columns of EMPENHO.XML: type, value, history, direct purchase, procurement, contract, agreement,
// engineering type and funding source.
const QString COLUNAS_EMPENHO = QStringLiteral(
    "SELECT DISTINCT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, A.NEMPG, "
    "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, B.FUNCAO AS FN_CODIGO, B.SUBFUNCAO AS SFN_CODIGO, "
    "B.PROGRAMA AS PRG_CODIGO, B.PROJATIV AS PRAT_NUMERO, A.CATEGORIA AS CTEC_CODIGO, "
    "A.GRUPO AS NDESP_CODIGO, A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, "
    "A.DESDOBRO AS SELDE_CODIGO, A.ASSIST_TIPO AS EMP_BENEFASSISTENCIASOCIAL, A.DATAE AS EMP_DATA, A.TPEM, "
    "CASE A.TPEM WHEN 'ES' THEN '1' WHEN 'GL' THEN '2' ELSE '3' END AS EMP_TIPO, A.VADEM AS EMP_VALOR, "
    "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS EMP_DESCRICAO, "
    "CASE WHEN SUBSTRING(A.CATEC FROM 1 FOR 3) = '3.1' OR A.LICIT = '' OR A.LICIT IS NULL "
    "  OR A.LICIT LIKE 'DISPENSA%' OR A.LICIT LIKE 'INEX%' OR A.ELEMENTO = '11' THEN 'S' "
    "ELSE 'N' END AS EMP_COMPRADIRETAPROCESSO, "
    "CASE WHEN A.TIPO_FUNDMT IS NOT NULL THEN A.TIPO_FUNDMT "
    "WHEN SUBSTRING(A.CATEC FROM 1 FOR 3) = '3.1' THEN '2' WHEN A.LICIT = '' THEN '2' "
    "WHEN A.LICIT IS NULL OR A.LICIT LIKE '%24%' THEN '3' WHEN A.LICIT LIKE 'DISPENSA%' THEN '2' "
    "WHEN A.LICIT LIKE 'INEX%' THEN '2' WHEN A.ELEMENTO = '11' THEN '2' "
    "WHEN A.LICIT LIKE 'OUTRO NÃO APLICAVEL%' THEN '2' ELSE '1' END AS EMP_FUNDAMENTOCOMPRADIRETA, "
    "C.INSMF AS CG_IDENTIFICACAO, "
    "CASE WHEN A.PROCLIC IS NULL THEN NULL "
    "WHEN (SELECT FIRST 1 CADCLI.TCEMT_NUMLIC "
    "    FROM CADCLI) = 'M' THEN COALESCE(G.ESPECIETCE_NRO,SUBSTRING(A.NUMLICMOD FROM 1 FOR 4)) "
    "ELSE SUBSTRING(A.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO1, "
    "CASE WHEN A.PROCLIC IS NULL THEN NULL "
    "WHEN (SELECT FIRST 1 CADCLI.TCEMT_NUMLIC "
    "    FROM CADCLI) = 'M' THEN '20'||SUBSTRING(A.NUMLICMOD FROM 6 FOR 2) "
    "ELSE '20'||SUBSTRING(A.PROCLIC FROM 8 FOR 2) END AS PLIC_NUMERO2, "
    "COALESCE(G.ESPECIETCE, "
    "  CASE WHEN A.LICIT = 'MAT / SERV - CONVITE' THEN '01' WHEN A.LICIT = 'OBRA CONVITE' THEN '02' "
    "  WHEN A.LICIT = 'MAT / SERV - TOMADA' THEN '03' WHEN A.LICIT = 'OBRA TOMADA' THEN '04' "
    "  WHEN A.LICIT = 'MAT / SERV - CONCORRENCIA' THEN '05' WHEN A.LICIT = 'OBRA CONCORRENCIA' THEN '06' "
    "  WHEN A.LICIT LIKE 'LEIL%' THEN '07' WHEN A.LICIT LIKE 'DISPENSA%' THEN '08' "
    "  WHEN A.LICIT LIKE 'INEX%' THEN '09' "
    "  WHEN A.LICIT IN ('PREGÃO PRESENCIAL', 'PREGAO PRESENCIAL') THEN '12' "
    "  WHEN A.LICIT IN ('PREGÃO ELETRÔNICO', 'PREGAO ELETRONICO') THEN '13' ELSE '08' END) AS MLIC_CODIGO, "
    "CASE WHEN A.CONTRATO IS NOT NULL THEN '1' ELSE '3' END AS EMP_INSTRUMENTOCONTRATO, A.CONC_NUMERO, "
    "SUBSTRING(A.CONC_TIPO FROM 1 FOR 1) AS CONC_TIPO, "
    "SUBSTRING(CAST(A.TIPO_DESPESA_RPPS AS VARCHAR(10)) FROM 1 FOR 2) AS EMP_TIPODESPESARPPS, "
    "CASE when F.tcemt_tipoeng = '03' then '2' when F.tcemt_tipoeng in ('01','02','04','05') then '1' "
    "else null END AS EMP_TIPOSERVICOENGENHARIA, "
    "B.FONINDUSO AS DRIDS_CODIGO, B.FONGRUPO AS DRGRP_CODIGO, B.FONCODIGO AS DRESP_CODIGO, "
    "Cast(Lpad(COALESCE(B.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, ");

// F is the commitment's public work (CodigosDespesa::obraDoEmpenho); I its procurement process, one at
// most (CodigosAplic::juncaoLicitacaoPorNumero).
const QString ORIGEM_EMPENHO =
    QStringLiteral(" A.CODOBRA "
                   "FROM DESPES A "
                   "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                   "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                   "LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO "
                   "LEFT JOIN CADCONV CV ON CV.CONVENIO = A.CONVENIO "
                   "LEFT JOIN CADOBRA F ON") +
    CodigosDespesa::obraDoEmpenho(QStringLiteral("F"), QStringLiteral("A")) +
    CodigosAplic::juncaoLicitacaoPorNumero(QStringLiteral("I"), QStringLiteral("A.NUMLIC"),
                                           QStringLiteral("A.DATAE")) +
    QStringLiteral("LEFT JOIN CADLIC G ON G.NUMLIC = I.NUMLIC "
                   "WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD','AN') AND ");

} // namespace

// Writes the month's commitments of positive value on current-budget lines. The row step first
// settles the codes that depend on each other (contract, direct-purchase basis and flag,
// procurement, engineering type), logging what is missing, and only then adds the row and fills
// it.
void EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Under CkTratarEmpenhoGlobal a commitment number and type is written once, on its first row, with the
    // month's sum: writing the sum on every distinct row would count it again for each.
    const bool global = c.opcoes().CkTratarEmpenhoGlobal == S;
    // Kept outside the row step so that it lasts over all the rows of the file; it is filled only
    // when the global option is on.
    QSet<QString> jaEscritos;
    // The basis column takes the first branch that fits, so the order of its CASE matters. A basis
    // filled in on the commitment wins over everything; then category 3.1 gives 2; a LICIT
    // containing 24 gives 3 before the DISPENSA branch is tried. "DISPENSA 24" is thus 3 and plain
    // "DISPENSA" is 2.
    m.gerarArquivo(
        {QStringLiteral("EMPENHO.XML"), QStringLiteral("Empenho")},
        [&] {
            // The two fragments add the columns about contract and agreement, among them
            // CONT_NATUREZA and CONV_NATUREZA, which the row step reads and the fixed column list
            // does not have.
            const FragmentoSQL contrato = m.PreparaSQL_CONT_NUMADITIVO();
            const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("B.EMPRESA"), c);
            // Placeholders are filled by position, so this list follows the text: the month of the
            // global sum, the contract columns, the agreement columns, then the month and entity
            // of the WHERE clause. The sum is selected whether or not the option is on, so its
            // month is always bound; its year comes from CADCLI and needs no parameter.
            QVariantList parametros{c.parametros().numeroMes()};
            parametros += contrato.parametros;
            parametros += convenio.parametros;
            parametros += mes.parametros;
            // Each piece brings its own commas and blanks, so moving one means checking both its
            // neighbours and the parameter list above. The order by number and date makes the
            // earliest row of a commitment the one that is kept under the global option.
            return FragmentoSQL{COLUNAS_EMPENHO + SOMA_GLOBAL +
                                    QStringLiteral("  A.CONTRATO AS CONT_NUMERO,   CT.ANO AS CONT_ANO, ") +
                                    contrato.texto +
                                    QStringLiteral("  CV.NUMCONV AS CONV_NUMERO,   CV.ANO AS ANOCONVENIO, ") +
                                    convenio.texto + ORIGEM_EMPENHO + mes.texto +
                                    QStringLiteral("  AND A.VADEM > 0 ORDER BY A.NEMPG, A.DATAE ASCENDING"),
                                parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const QString nempg = l.coluna(QStringLiteral("NEMPG"));
            if (global) {
                // Number and type form the key: after "120|GL" a second GL row of commitment 120
                // is skipped, while "120|ES" is still written. The bar keeps the two parts from
                // running together.
                const QString chave = nempg + QLatin1Char('|') + l.coluna(QStringLiteral("TPEM"));
                // Leaving here, ahead of the checks, also keeps a skipped row from logging the
                // same messages again.
                if (jaEscritos.contains(chave))
                    return;
                jaEscritos.insert(chave);
            }

            // Contract and agreement.
            const NumerosConvenio convenio =
                m.VerificaCONV_NumAditivo(l.coluna(QStringLiteral("CONV_NATUREZA")), false);
            // These two are references into the local convenio, so it has to outlive their use
            // when the row is filled.
            const QString &convNumAditivo = convenio.VarConvNumAditivo;
            const QString &convNumero = convenio.VarConvNumero;
            NumerosContrato contrato; // none unless the commitment names a contract instrument
            if (l.coluna(QStringLiteral("EMP_INSTRUMENTOCONTRATO")) == QLatin1String("1"))
                contrato = m.VerificaCONT_NumAditivo(l.coluna(QStringLiteral("CONT_NATUREZA")), true);
            // Decided by the number actually obtained, not by the query's column: a commitment
            // that names a contract but gets no number from it is written as 3, the same as one
            // without a contract.
            const qlonglong instrumento = contrato.VarContNumero.isEmpty() ? 3 : 1;

            // History.
            if (vazio(l.coluna(QStringLiteral("EMP_DESCRICAO"))))
                registrar(m, HISTORICO_EMPENHO,
                          QStringLiteral("Histórico do Empenho não Informado (Empenho: ") + nempg +
                              QLatin1Char(')'));

            // Direct-purchase basis and flag.
            const QString fundamento = l.coluna(QStringLiteral("EMP_FUNDAMENTOCOMPRADIRETA"));
            // An empty basis and "0" are both reported, yet both continue; the field is then
            // written as 0.
            if (vazio(fundamento) || fundamento == QLatin1String("0"))
                registrar(m, FUNDAMENTO,
                          QStringLiteral("Tipo do Fundamento de Compra Direta \"") + fundamento +
                              QStringLiteral("\" do Empenho não Informado ou esta inválida. (Empenho: ") +
                              nempg + QLatin1Char(')'));
            // Parsed apart from the check above, so a basis that is filled but is no number logs a
            // row error of its own.
            const QVariant fundamentoNumero =
                inteiroOpcional(m, fundamento, QStringLiteral("EMP_FundamentoCompraDireta"));
            const QString tipo = AllTrim(fundamento);
            // With a basis of 0, 1 or 2 the flag is left empty; for another basis, such as 3, it
            // is the S or N worked out by the query. The test for an empty basis comes first
            // because contains finds an empty text in any string, which would drop the flag for
            // rows without a basis.
            const QString compraDireta = !tipo.isEmpty() && QStringLiteral("0,1,2").contains(tipo)
                                             ? QString()
                                             : l.coluna(QStringLiteral("EMP_COMPRADIRETAPROCESSO")).left(1);

            // Procurement number and modality.
            const QString plic1 = l.coluna(QStringLiteral("PLIC_NUMERO1"));
            // The flag can only be "S" here when the basis is none of 0, 1 and 2, so the two
            // halves of the condition cover different rows.
            if ((tipo == QLatin1String("1") || compraDireta == S) && vazio(plic1))
                registrar(
                    m, NUMERO_LICITACAO,
                    QStringLiteral("Número da Licitação do Empenho é Obrigatório informar quando "
                                   "EMP_FundamentoCompraDireta = \"1\" ou EMP_CompraDiretaProcesso = \"S\" "
                                   "(Empenho: ") +
                        nempg + QStringLiteral(") "));
            QString plicNumero, mlicCodigo;
            // Number and modality go together or not at all. Basis 1 fills them, as its flag is
            // empty and so not "N"; basis 2 leaves them empty; basis 3 fills them with flag "S"
            // and not with "N".
            if (tipo != QLatin1String("2") && compraDireta != QLatin1String("N")) {
                // A process "000045/17" is split by the query into "000045" and "2017" and becomes
                // "00000000045/2017": eleven digits, the bar and four digits make the 16
                // characters of the layout.
                plicNumero = STRZERO(plic1, 11) + QLatin1Char('/') +
                             STRZERO(l.coluna(QStringLiteral("PLIC_NUMERO2")), 4);
                // The query falls back on "08" when no other rule gives a modality, so the code is
                // present whenever this branch is taken.
                mlicCodigo = STRZERO(l.coluna(QStringLiteral("MLIC_CODIGO")), 2);
            }

            // Engineering-service type.
            const QString elemento = l.coluna(QStringLiteral("ELDE_CODIGO"));
            const QString subelemento = l.coluna(QStringLiteral("SELDE_CODIGO"));
            // The type found through the public work counts only if the element and subelement
            // call for it; otherwise the field is null even when the work has a type. The codes
            // are padded for the test, "4" being looked up as "04", because it compares two-digit
            // codes.
            const QVariant engenharia =
                CodigosDespesa::exigeTipoServicoEngenharia(STRZERO(elemento, 2), STRZERO(subelemento, 2))
                    ? inteiroOpcional(m, l.coluna(QStringLiteral("EMP_TIPOSERVICOENGENHARIA")),
                                      QStringLiteral("EMP_TipoServicoEngenharia"))
                    : QVariant();

            const QString assistencia = l.coluna(QStringLiteral("EMP_BENEFASSISTENCIASOCIAL"));
            // The four source codes of the allocation line are worked out together, since they are
            // written as one set of fields below.
            const CodigosDespesa::FonteRecurso fonte = CodigosDespesa::fonteRecurso(
                l.coluna(QStringLiteral("DRIDS_CODIGO")), l.coluna(QStringLiteral("DRGRP_CODIGO")),
                l.coluna(QStringLiteral("DRESP_CODIGO")), l.coluna(QStringLiteral("DESTREC_CODIGO")));
            // Under the global option the row stands for all the month's rows of its number and
            // type, so it carries their sum: rows of 100 and 40 give a single row of 140.
            const QString valor =
                global ? l.coluna(QStringLiteral("EMP_VALORGLOBAL")) : l.coluna(QStringLiteral("EMP_VALOR"));

            // Placed after the skip and the checks, so a row left out under the global option
            // never enters the table.
            const int r = l.acrescentar();
            // Sets organ, unit and commitment number in row r of the table directly; the row
            // object's own setters do the rest.
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")), l.coluna(QStringLiteral("UNOR_CODIGO")),
                CodigosDespesa::numeroEmpenho(nempg, l.coluna(QStringLiteral("ANOEMPENHO"))));
            l.texto(QStringLiteral("FN_Codigo"), l.coluna(QStringLiteral("FN_CODIGO")), 2);
            l.texto(QStringLiteral("SFN_Codigo"), l.coluna(QStringLiteral("SFN_CODIGO")), 3);
            l.texto(QStringLiteral("PRG_Codigo"), l.coluna(QStringLiteral("PRG_CODIGO")), 4);
            // The number's form depends on an option of the load, so it is composed by the shared
            // helper and stored as it comes.
            l.definir(QStringLiteral("PRAT_Numero"),
                      CodigosDespesa::numeroProjetoAtividade(l.coluna(QStringLiteral("PRAT_NUMERO")),
                                                             c.opcoes().CkZeroADireitaNoProjetoAtividade));
            l.texto(QStringLiteral("CTEC_Codigo"), l.coluna(QStringLiteral("CTEC_CODIGO")), 1);
            l.texto(QStringLiteral("NDESP_Codigo"), l.coluna(QStringLiteral("NDESP_CODIGO")), 1);
            l.texto(QStringLiteral("MDAP_Codigo"), l.coluna(QStringLiteral("MDAP_CODIGO")), 2);
            l.texto(QStringLiteral("ELDE_Codigo"), elemento, 2);
            l.texto(QStringLiteral("SELDE_Codigo"), subelemento, 2);
            // Only a filled value goes through the formatter; an empty one is stored as an empty
            // text.
            l.definir(QStringLiteral("EMP_BenefAssistenciaSocial"),
                      vazio(assistencia) ? QString() : m.Ret(S, assistencia, 1));
            l.data(QStringLiteral("EMP_Data"), l.coluna(QStringLiteral("EMP_DATA")));
            l.texto(QStringLiteral("EMP_Tipo"), l.coluna(QStringLiteral("EMP_TIPO")), 1);
            l.valor(QStringLiteral("EMP_Valor"), valor);
            l.texto(QStringLiteral("EMP_Descricao"), l.coluna(QStringLiteral("EMP_DESCRICAO")), 255);
            l.definir(QStringLiteral("EMP_CompraDiretaProcesso"), compraDireta);
            l.texto(QStringLiteral("CG_Identificacao"),
                    MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO"))), 20);
            // Procurement number and modality were already padded to their full width, or left
            // empty, so they are stored without a width.
            l.definir(QStringLiteral("PLIC_Numero"), plicNumero);
            l.definir(QStringLiteral("MLIC_Codigo"), mlicCodigo);
            l.definir(QStringLiteral("EMP_InstrumentoContrato"), instrumento);
            l.texto(QStringLiteral("CONC_Numero"), l.coluna(QStringLiteral("CONC_NUMERO")), 16);
            l.definir(QStringLiteral("CONC_Tipo"),
                      inteiroOpcional(m, l.coluna(QStringLiteral("CONC_TIPO")), QStringLiteral("CONC_Tipo")));
            l.texto(QStringLiteral("CONV_Numero"), convNumero, 16);
            l.texto(QStringLiteral("CONV_NumAditivo"), convNumAditivo, 16);
            l.definir(QStringLiteral("EMP_TipoDespesaRPPS"),
                      inteiroOpcional(m, l.coluna(QStringLiteral("EMP_TIPODESPESARPPS")),
                                      QStringLiteral("EMP_TipoDespesaRPPS")));
            l.definir(QStringLiteral("EMP_TipoServicoEngenharia"), engenharia);
            // The one optional integer here with a fallback: a null basis is written as 0, whereas
            // the concession type, the RPPS expense type and the engineering type stay null.
            l.definir(QStringLiteral("EMP_FundamentoCompraDireta"),
                      fundamentoNumero.isNull() ? QVariant(qlonglong(0)) : fundamentoNumero);
            l.texto(QStringLiteral("DRIDS_Codigo"), fonte.DRIDS_Codigo, 1);
            l.texto(QStringLiteral("DRGRP_Codigo"), fonte.DRGRP_Codigo, 1);
            l.texto(QStringLiteral("DRESP_Codigo"), fonte.DRESP_Codigo, 2);
            // The field's name is in capitals, unlike its neighbours, and is declared the same way
            // in the layout.
            l.texto(QStringLiteral("DESTREC_CODIGO"), fonte.DESTREC_Codigo, 6);
        });
}

// Writes one row for each commitment row of subfunctions 366 and 367, without summing. The line's
// type decides first: EF gives 1 under either subfunction; 367 with EI gives 3; what remains, such
// as 366 with EI, gives 2.
void EMPENHO_SUBFUNCAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Unlike the main file, the query asks neither for a positive value nor for a current-budget
    // line, so its rows need not all have a counterpart there.
    m.gerarArquivo(
        {QStringLiteral("EMPENHO_SUBFUNCAO.XML"), QStringLiteral("Empenho_SubFuncao")},
        [&] {
            // Every row type but the annulments, on any line and of any value, by allocation line and
            // commitment.
            return QStringLiteral(
                       "SELECT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, A.NEMPG, "
                       "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, "
                       "CASE WHEN B.TIPO = 'EF' THEN '1' "
                       "WHEN B.SUBFUNCAO = 367 AND B.TIPO = 'EI' THEN '3' ELSE '2' END AS EMPS_TIPO, "
                       "A.VADEM AS EMPS_VALOR "
                       "FROM DESPES A "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "WHERE B.SUBFUNCAO IN (366,367) AND A.TPEM <> 'AN' AND ") +
                   CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("B.EMPRESA"), c) +
                   QStringLiteral(" ORDER BY B.FICHA, A.PKEMP");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            // The year comes from the row's own date, which the month condition has already placed
            // in the load's period.
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")), l.coluna(QStringLiteral("UNOR_CODIGO")),
                CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                              l.coluna(QStringLiteral("ANOEMPENHO"))));
            l.texto(QStringLiteral("EMPS_Tipo"), l.coluna(QStringLiteral("EMPS_TIPO")), 1);
            l.valor(QStringLiteral("EMPS_Valor"), l.coluna(QStringLiteral("EMPS_VALOR")));
        });
}

// Lists the month's commitments that belong to a public work. The inner join to the work drops
// commitments without one, and works lacking an engineering type are filtered out.
void EMPENHO_OBRA_PROJETO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Type '03' gives 2 and every other filled type gives 1. The main file is stricter: there only
    // 01, 02, 04 and 05 give 1 and an unlisted type gives null.
    m.gerarArquivo(
        {QStringLiteral("EMPENHO_OBRA_PROJETO.XML"), QStringLiteral("Empenho_Obra_projeto")},
        [&] {
            // Every row type and value of the month whose work (the one of its number that the commitment's
            // year picks) has an engineering type, by allocation line and commitment.
            return QStringLiteral("SELECT B.EMPRESA, "
                                  "CASE WHEN C.TCEMT_TIPOENG = '03' THEN '2' ELSE '1' END AS EMPOP_TIPO, "
                                  "B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, A.NEMPG, "
                                  "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, "
                                  "C.COD_GEOOBRA AS EMPOP_CODIGO "
                                  "FROM DESPES A "
                                  "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                  "INNER JOIN CADOBRA C ON") +
                   CodigosDespesa::obraDoEmpenho(QStringLiteral("C"), QStringLiteral("A")) +
                   QStringLiteral("WHERE C.TCEMT_TIPOENG IS NOT NULL AND ") +
                   CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("B.EMPRESA"), c) +
                   QStringLiteral(" ORDER BY B.FICHA, A.PKEMP");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            const int r = l.acrescentar();
            // Converted without the logged check used elsewhere, because the query's CASE yields
            // only '1' or '2'.
            l.definir(QStringLiteral("EMPOP_Tipo"), l.coluna(QStringLiteral("EMPOP_TIPO")).toLongLong());
            CodigosDespesa::definirEmpenho(
                t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")), l.coluna(QStringLiteral("UNOR_CODIGO")),
                CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")),
                                              l.coluna(QStringLiteral("ANOEMPENHO"))));
            l.texto(QStringLiteral("EMPOP_Codigo"), l.coluna(QStringLiteral("EMPOP_CODIGO")), 20);
        });
}

// Writes one row per annulment dated in the month. Two rows of the same table take part: the
// annulment gives date, value, reason and allocation line, and the commitment it points to gives
// the number and year.
void ANULACAO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Annulments are stored with a negative value and reported as positive, so -250 goes out as
    // 250. The reason is cut to 120 characters in the query, the width it has in the layout.
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_EMPENHO.XML"), QStringLiteral("Anulacao_Empenho")},
        [&] {
            // A is the annulment row, C the commitment it annuls.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("A.DATAE"), QStringLiteral("B.EMPRESA"), c);
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, C.NEMPG, A.PKEMP, "
                    "EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO, A.DATAE AS ANUL_DATA, "
                    "(A.VADEM * -1) AS ANUL_VALOR, "
                    "CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ANUL_MOTIVO, "
                    "CAST(5 AS INTEGER) AS ANUL_CODIGOMOTIVO "
                    "FROM DESPES A "
                    "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                    "INNER JOIN DESPES C ON C.PKEMP = A.PKEMPA "
                    "WHERE A.TPEM IN ('AN','DA') AND ") +
                    mes.texto +
                    QStringLiteral(" AND B.EXTRA = 'N' AND C.TPEM <> 'RD' "
                                   "ORDER BY A.DATAE, A.NEMPG"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The year of the annulled commitment, not of the annulment: annulling in 2017 a
            // commitment of 2016 must still refer to the number of 2016.
            const QString ano = l.coluna(QStringLiteral("ANOEMPENHO"));
            const QString numero = CodigosDespesa::numeroEmpenho(l.coluna(QStringLiteral("NEMPG")), ano);
            const QString motivo = l.coluna(QStringLiteral("ANUL_MOTIVO"));
            // The reason is the annulment row's own text; when it is missing the message names the
            // commitment and the row is still written.
            if (vazio(motivo))
                registrar(m, HISTORICO_ANULACAO,
                          QStringLiteral("Histórico do Empenho de Anulação não pode ser vazio (Empenho: ") +
                              numero + QLatin1Char(')'));

            const int r = l.acrescentar();
            CodigosDespesa::definirEmpenho(t, r, c, l.coluna(QStringLiteral("ORG_CODIGO")),
                                           l.coluna(QStringLiteral("UNOR_CODIGO")), numero);
            // Built from the annulment's own key, so that several annulments of one commitment are
            // told apart, together with the year of the commitment.
            l.definir(QStringLiteral("ANUL_NumNotaAnulacao"),
                      CodigosDespesa::numeroSequencia(l.coluna(QStringLiteral("PKEMP")), ano));
            l.data(QStringLiteral("ANUL_Data"), l.coluna(QStringLiteral("ANUL_DATA")));
            l.valor(QStringLiteral("ANUL_Valor"), l.coluna(QStringLiteral("ANUL_VALOR")));
            l.texto(QStringLiteral("ANUL_Motivo"), motivo, 120);
            // A constant for every annulment written here; changing the reason code means changing
            // this value.
            l.definir(QStringLiteral("ANUL_CodigoMotivo"), qlonglong(5));
            l.definir(QStringLiteral("ANUL_NumProcessoTCE"), QString());
        });
}

void EMPENHO_OBRA(ContextoGeracao &c)
{
    // No query is run and no table is filled: the engine is only told to skip the file, which is
    // why it has no layout below.
    c.motor().pularArquivo(QStringLiteral("EMPENHO_OBRA.XML"));
}

// Declares one table for each of the four files that are filled, then binds all five generators. A
// field set by a generator must be declared here under the same name.
void registrarGeradoresEmpenhos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Some widths are tied to how the value is built: 16 for the procurement number comes from 11
    // digits, a bar and 4 digits, and 255 for the history is the length at which the query cuts
    // it.
    dados.definirCampos(QStringLiteral("Empenho"),
                        {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                         campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                         campoTexto(QStringLiteral("EMP_Numero"), 11),
                         campoTexto(QStringLiteral("FN_Codigo"), 2),
                         campoTexto(QStringLiteral("SFN_Codigo"), 3),
                         campoTexto(QStringLiteral("PRG_Codigo"), 4),
                         campoTexto(QStringLiteral("PRAT_Numero"), 5),
                         campoTexto(QStringLiteral("CTEC_Codigo"), 1),
                         campoTexto(QStringLiteral("NDESP_Codigo"), 1),
                         campoTexto(QStringLiteral("MDAP_Codigo"), 2),
                         campoTexto(QStringLiteral("ELDE_Codigo"), 2),
                         campoTexto(QStringLiteral("SELDE_Codigo"), 2),
                         campoTexto(QStringLiteral("EMP_BenefAssistenciaSocial"), 1),
                         campoTexto(QStringLiteral("EMP_Data"), 10),
                         campoTexto(QStringLiteral("EMP_Tipo"), 1),
                         campoTexto(QStringLiteral("EMP_Valor"), 17),
                         campoTexto(QStringLiteral("EMP_Descricao"), 255),
                         campoTexto(QStringLiteral("EMP_CompraDiretaProcesso"), 1),
                         campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("PLIC_Numero"), 16),
                         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
                         campoInteiro(QStringLiteral("EMP_InstrumentoContrato")),
                         campoTexto(QStringLiteral("CONC_Numero"), 16),
                         campoInteiro(QStringLiteral("CONC_Tipo")),
                         campoTexto(QStringLiteral("CONV_Numero"), 16),
                         campoTexto(QStringLiteral("CONV_NumAditivo"), 16),
                         campoInteiro(QStringLiteral("EMP_TipoDespesaRPPS")),
                         campoInteiro(QStringLiteral("EMP_TipoServicoEngenharia")),
                         campoInteiro(QStringLiteral("EMP_FundamentoCompraDireta")),
                         campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
                         campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
                         campoTexto(QStringLiteral("DRESP_Codigo"), 2),
                         campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)});
    dados.definirCampos(QStringLiteral("Empenho_SubFuncao"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                              campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                                                              campoTexto(QStringLiteral("EMP_Numero"), 11),
                                                              campoTexto(QStringLiteral("EMPS_Tipo"), 1),
                                                              campoTexto(QStringLiteral("EMPS_Valor"), 17)});
    dados.definirCampos(
        QStringLiteral("Empenho_Obra_projeto"),
        {campoInteiro(QStringLiteral("EMPOP_Tipo")), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("EMP_Numero"), 11),
         campoTexto(QStringLiteral("EMPOP_Codigo"), 20)});
    // The note number has the same 11 characters as the commitment number, as both are composed
    // with the commitment's year.
    dados.definirCampos(
        QStringLiteral("Anulacao_Empenho"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("EMP_Numero"), 11), campoTexto(QStringLiteral("ANUL_NumNotaAnulacao"), 11),
         campoTexto(QStringLiteral("ANUL_Data"), 10), campoTexto(QStringLiteral("ANUL_Valor"), 17),
         campoTexto(QStringLiteral("ANUL_Motivo"), 120), campoInteiro(QStringLiteral("ANUL_CodigoMotivo")),
         campoTexto(QStringLiteral("ANUL_NumProcessoTCE"), 14)});
    registro.registrarGerador(QStringLiteral("EMPENHO"), EMPENHO);
    registro.registrarGerador(QStringLiteral("EMPENHO_SUBFUNCAO"), EMPENHO_SUBFUNCAO);
    registro.registrarGerador(QStringLiteral("EMPENHO_OBRA_PROJETO"), EMPENHO_OBRA_PROJETO);
    registro.registrarGerador(QStringLiteral("ANULACAO_EMPENHO"), ANULACAO_EMPENHO);
    // Bound like the others although its file is skipped, so that a request for this name finds a
    // generator.
    registro.registrarGerador(QStringLiteral("EMPENHO_OBRA"), EMPENHO_OBRA);
}
