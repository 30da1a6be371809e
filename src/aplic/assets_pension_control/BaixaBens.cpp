/*
 * Turns the month's asset write-off movements into two output files, one for account 1231 and one
 * for account 1232. Both generators build their SQL with the shared consultaBaixas and hand it to
 * the engine with a lambda, which reads a source row through LinhaArquivo. The lambda checks the
 * write-off modality first, because it decides which further fields are filled, and then writes
 * the output row. The registration function at the end declares the layouts under the names the
 * generators use, so a field added to a lambda needs its entry there too.
 */
#include "BaixaBens.h"

#include "CodigosAplic.h"
#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

// Shared by both files, so number 1 means the same problem in each. The later numbers are counted
// per file: 2 is the supplier in the movable file and the procurement in the immovable one.
const Verificacao MODALIDADE{
    1, u"Tipo de Baixa",
    u"Entre no Menu Configurações > Lançto. Manual > 20.00 Tipo de Baixa e parametrize os "
    u"códigos em vermelho."};
const Verificacao FORNECEDOR{2, u"Identificação do Fornecedor",
                             u"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e informe o "
                             u"Fornecedor.",
                             nullptr, true};
const Verificacao LICITACAO_MOVEL{3, u"Número da Licitação",
                                  u"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens."};
const Verificacao LICITACAO_IMOVEL{2, u"Número da Licitação", u"Módulo Patrimônio"};

// The modalities of a movable write-off that name the asset's supplier.
const QStringList MODALIDADES_COM_FORNECEDOR{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06"),
                                             QStringLiteral("07")};

// The write-off movements of the month on assets of the account, with a registered write-off type; the
// procurement of the sale (one process of its number, CodigosAplic::juncaoLicitacaoPorNumero), its process
// and modality, and the asset's supplier when there are any.
// numeroLicitacao is the procurement-number expression of the file. With desempate (the columns that order
// the rows of one day and asset), only the entity's rows; without it, every entity's.
FragmentoSQL consultaBaixas(const ContextoGeracao &c, const QString &colunasBem,
                            const QString &numeroLicitacao, const QString &colunasExtras,
                            const QString &conta, const QString &desempate = {})
{
    // Both conditions carry their bind values with them. The entity condition is appended directly
    // behind the month's text, so it has to bring its own AND; left empty, it adds neither text
    // nor values.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATA_MOV"), c);
    const FragmentoSQL entidade =
        desempate.isEmpty() ? FragmentoSQL{} : c.daEntidade(QStringLiteral("B.EMPRESA_PAT"));
    // Column positions matter: EMPRESA is 1 and the first expression of colunasBem is 2, which
    // ORDER BY uses. The sign is turned, so a movement of -1500.00 comes out as 1500.00. The year
    // is taken from D.DATAE when there is one, otherwise from characters 8 and 9 of PROCLIC, where
    // 17 gives 2017. The inner join on PT_CADBAI drops movements without a registered type, while
    // the left joins to D and E keep those without a match. The parameters must stay in the order
    // of the text: month, then entity.
    return {QStringLiteral("SELECT B.EMPRESA_PAT AS EMPRESA, ") + colunasBem +
                QStringLiteral(", A.DATA_MOV AS DATA, (A.VALOR_MOV * -1) AS VALOR, "
                               "C.CODIGO_TCE_BAI AS MODALIDADE, "
                               "CASE WHEN (SELECT FIRST 1 CADCLI.TCEMT_NUMLIC FROM CADCLI) = 'M' THEN ") +
                numeroLicitacao +
                QStringLiteral(" ELSE SUBSTRING(CAST(A.NUMLIC_MOV AS VARCHAR(20)) FROM 1 FOR 6) END AS "
                               "PLIC_NUMERO, "
                               "CASE WHEN D.DATAE IS NOT NULL THEN CAST(EXTRACT(YEAR FROM D.DATAE) AS "
                               "VARCHAR(4)) "
                               "WHEN TRIM(COALESCE(F.PROCLIC, "
                               "      '')) <> '' THEN '20' || SUBSTRING(F.PROCLIC FROM 8 FOR 2) "
                               "ELSE '' END AS ANOLICITACAO, ") +
                CodigosPatrimonio::modalidadeLicitacaoSQL(QStringLiteral("D.ESPECIETCE"),
                                                          QStringLiteral("F.MODLIC")) +
                QStringLiteral(" AS MLIC_CODIGO, A.DOCUMENTO_MOV AS LEI_NUMERO, "
                               "EXTRACT(YEAR FROM A.DATA_MOV) AS ANOLEI") +
                colunasExtras +
                QStringLiteral(" FROM PT_MOVBEM A "
                               "INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV "
                               "INNER JOIN PT_CADBAI C ON C.CODIGO_BAI = A.CODIGO_BAI_MOV") +
                CodigosAplic::juncaoLicitacaoPorNumero(QStringLiteral("F"), QStringLiteral("A.NUMLIC_MOV"),
                                                       QStringLiteral("A.DATA_MOV")) +
                QStringLiteral("LEFT JOIN CADLIC D ON D.NUMLIC = F.NUMLIC "
                               "LEFT JOIN DESFOR E ON E.CODIF = B.CODIGO_FOR_PAT "
                               "WHERE B.CODIGO_CPL_PAT LIKE '") +
                conta + QStringLiteral("%' AND A.TIPO_MOV = 'B' AND ") + mes.texto + entidade.texto +
                QStringLiteral(" ORDER BY A.DATA_MOV, 2") +
                (desempate.isEmpty() ? QString() : QStringLiteral(", ") + desempate),
            mes.parametros + entidade.parametros};
}

} // namespace

// Passes no tie-break columns, so the query covers every entity, and leaves the narrowing to
// daEntidadeNaOrdemDeTodas. The optional fields start as empty strings and are filled in the
// branch of their modality, so a field that does not belong to the modality is written empty.
void BAIXA_BENS_MOVEIS(ContextoGeracao &c)
{
    // The procurement number is D.ESPECIETCE_NRO or, when that is null, the first ten characters
    // of F.LICITACAO. The extra columns go to the end of the select list, so they do not move the
    // positions before them.
    const FragmentoSQL consulta = consultaBaixas(
        c,
        QStringLiteral(
            "B.CODIGO_GRU_PAT || B.CHAPA_PAT AS MOV_NUMRP, B.CODIGO_GRU_PAT AS GRUPO, B.CHAPA_PAT AS "
            "CHAPA, B.CODIGO_TIP_PAT"),
        QStringLiteral("COALESCE(D.ESPECIETCE_NRO, SUBSTRING(F.LICITACAO FROM 1 FOR 10))"),
        QStringLiteral(", A.BOLETIM_OCORRENCIA_MOV AS BXMOV_NUMBOLETIMOCORRENCIA, A.PROC_ADM_MOV AS "
                       "BXMOV_NUMPROCADMINISTRATIVO, E.INSMF AS CG_IDENTIFICACAO"),
        QStringLiteral("1231"));

    // The lambda holds a reference to c for the numbering option, so c must stay alive while the
    // file is generated.
    c.motor().gerarArquivo(
        // Write-offs of one day and number tie: the entity's keep the every-entity order.
        {QStringLiteral("BAIXA_BENS_MOVEIS.XML"), QStringLiteral("Baixa_Bens_Moveis")},
        CodigosPatrimonio::daEntidadeNaOrdemDeTodas(consulta, c), [&c](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            // Group and plate joined as stored. The messages show this form, while the file gets
            // the number that numeroBemMovel makes of it.
            const QString grupoChapa = l.coluna(QStringLiteral("MOV_NUMRP"));
            // The movable file reports no law problem.
            const QString lei = m.VerificaLEI(
                QStringLiteral("PATRIMONIO"), l.coluna(QStringLiteral("LEI_NUMERO")), false, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));

            const QString codigoModalidade = l.coluna(QStringLiteral("MODALIDADE"));
            QString identificacao, numeroLicitacao, modalidadeLicitacao, boletim, processo;
            // A blank code skips the whole modality block, since none of the fields in it can be
            // decided without it. There is no return here: the code goes on to the row, with
            // supplier, procurement, police report and process empty.
            if (codigoModalidade.trimmed().isEmpty()) {
                l.verificar(MODALIDADE, QStringLiteral("Tipo de Baixa da Modalidade não foi parametrizado."));
            } else {
                // The codes compared below have two digits, hence the width 2.
                const QString modalidade = StrZero1(codigoModalidade, 2);
                if (MODALIDADES_COM_FORNECEDOR.contains(modalidade)) {
                    identificacao = MascaraCnpjCpfCei(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
                    // Tests the masked document, the same value that goes into CG_Identificacao.
                    // An asset whose supplier is not found still reaches this point, because
                    // DESFOR is left joined.
                    if (identificacao.isEmpty())
                        l.verificar(
                            FORNECEDOR,
                            QStringLiteral("Identificação do Fornecedor não Encontrado no Cadastro do "
                                           "Patrimônio (Patrimônio n.º ") +
                                grupoChapa + QStringLiteral(")!!!"));
                }
                // The modality tests are separate ifs, not a chain: 01 has already gone through
                // the supplier block and needs this one too, so a single row can raise both
                // problems.
                if (modalidade == QLatin1String("01")) {
                    const QString numero = l.coluna(QStringLiteral("PLIC_NUMERO"));
                    if (numero.trimmed().isEmpty())
                        l.verificar(
                            LICITACAO_MOVEL,
                            QStringLiteral("Numero do Processo Licitatório não Encontrado no Cadastro do "
                                           "Patrimônio (Patrimônio n.º ") +
                                grupoChapa +
                                QStringLiteral("). Obrigatorio quando o tipo de baixa for \"1-Venda (com "
                                               "licitação)\""));
                    // Also reached with a blank number, after the report above. The immovable file
                    // makes these two calls just when there is a number.
                    numeroLicitacao =
                        CodigosPatrimonio::numeroLicitacao(numero, l.coluna(QStringLiteral("ANOLICITACAO")));
                    modalidadeLicitacao =
                        CodigosPatrimonio::modalidadeLicitacao(l.coluna(QStringLiteral("MLIC_CODIGO")));
                }
                // Neither value is checked here, so a missing police report or process goes into
                // the file empty without a message.
                if (modalidade == QLatin1String("03")) {
                    boletim = l.coluna(QStringLiteral("BXMOV_NUMBOLETIMOCORRENCIA"));
                    processo = l.coluna(QStringLiteral("BXMOV_NUMPROCADMINISTRATIVO"));
                }
            }

            // Lookups and checks stand before this call and the field writes after it. Keep that
            // order, as the writes belong to the row added here.
            l.acrescentar();
            l.definir(QStringLiteral("MOV_NumRP"), CodigosPatrimonio::numeroBemMovel(
                                                       grupoChapa, l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                       c.opcoes().CkNumeroBemMovelDiferenciado));
            l.data(QStringLiteral("BXMOV_Data"), l.coluna(QStringLiteral("DATA")));
            l.valor(QStringLiteral("BXMOV_Valor"), l.coluna(QStringLiteral("VALOR")));
            // Takes the code as read, not the padded copy, and fills a field that the layout
            // declares as integer.
            l.definir(QStringLiteral("BXMOV_ModalidadeBaixa"),
                      CodigosPatrimonio::modalidadeBaixa(codigoModalidade));
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            // The query selects no column for the ordinance. Its number and date are part of the
            // layout, so both are written as empty text.
            l.texto(QStringLiteral("BXMOV_NumPortaria"), QString(), 16);
            l.texto(QStringLiteral("BXMOV_DataPortaria"), QString(), 10);
            l.texto(QStringLiteral("PLIC_Numero"), numeroLicitacao, 16);
            l.texto(QStringLiteral("MLIC_Codigo"), modalidadeLicitacao, 2);
            l.texto(QStringLiteral("BXMOV_NumBoletimOcorrencia"), boletim, 20);
            l.texto(QStringLiteral("BXMOV_NumProcAdministrativo"), processo, 16);
            l.texto(QStringLiteral("CG_Identificacao"), identificacao, 20);
        });
}

// Here the query itself is limited to the entity and fully ordered, so it goes to the engine
// without the extra step of the movable file.
void BAIXA_BENS_IMOVEIS(ContextoGeracao &c)
{
    // The last argument breaks ties by position. With one asset column the list is 1 EMPRESA, 2
    // IMOV_MATRICULA, 3 DATA, 4 VALOR, 5 MODALIDADE, 6 to 8 the procurement, 9 LEI_NUMERO and 10
    // ANOLEI. Date and registration already lead the ORDER BY, so 4 to 10 and then 1 remain. A
    // column inserted among these shifts the numbers, and an empty argument would bring in the
    // other entities.
    const FragmentoSQL consulta =
        consultaBaixas(c, QStringLiteral("B.CODIGO_GRU_PAT || B.CHAPA_PAT AS IMOV_MATRICULA"),
                       QStringLiteral("SUBSTRING(F.LICITACAO FROM 1 FOR 10)"), QString(),
                       QStringLiteral("1232"), QStringLiteral("4, 5, 6, 7, 8, 9, 10, 1"));

    c.motor().gerarArquivo(
        {QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), QStringLiteral("Baixa_Bens_Imoveis")}, consulta,
        [](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            // Converted up front because the message below and the output field both use this
            // form.
            const QString matricula =
                CodigosPatrimonio::matriculaImovel(l.coluna(QStringLiteral("IMOV_MATRICULA")));
            // The immovable file reports a missing law (error) and an unregistered one (warning).
            const QString lei = m.VerificaLEI(
                QStringLiteral("PATRIMONIO"), l.coluna(QStringLiteral("LEI_NUMERO")), true, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));

            const QString codigoModalidade = l.coluna(QStringLiteral("MODALIDADE"));
            QString numeroLicitacao, modalidadeLicitacao;
            if (codigoModalidade.trimmed().isEmpty())
                l.verificar(MODALIDADE, QStringLiteral("Tipo de Baixa da Modalidade não foi parametrizado."));
            // Compares the code exactly as read, without the padding of the movable file. A blank
            // code, reported just above, cannot match and passes by.
            if (codigoModalidade == QLatin1String("4")) {
                const QString numero = l.coluna(QStringLiteral("PLIC_NUMERO"));
                // Number and modality of the procurement go together: either both are filled, or
                // both stay empty and the problem is reported.
                if (!numero.trimmed().isEmpty()) {
                    numeroLicitacao =
                        CodigosPatrimonio::numeroLicitacao(numero, l.coluna(QStringLiteral("ANOLICITACAO")));
                    modalidadeLicitacao =
                        CodigosPatrimonio::modalidadeLicitacao(l.coluna(QStringLiteral("MLIC_CODIGO")));
                } else {
                    l.verificar(LICITACAO_IMOVEL,
                                QStringLiteral("Número da Licitação não informado para o Imóvel n.º ") +
                                    matricula + QLatin1Char(')'));
                }
            }

            l.acrescentar();
            l.definir(QStringLiteral("IMOV_Matricula"), matricula);
            l.texto(QStringLiteral("BXIMOV_Data"), l.coluna(QStringLiteral("DATA")), 10);
            l.valor(QStringLiteral("BXIMOV_Valor"), l.coluna(QStringLiteral("VALOR")));
            l.definir(QStringLiteral("BXIMOV_ModalidadeBaixa"),
                      CodigosPatrimonio::modalidadeBaixa(codigoModalidade));
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            l.texto(QStringLiteral("PLIC_Numero"), numeroLicitacao, 16);
            l.texto(QStringLiteral("MLIC_Codigo"), modalidadeLicitacao, 2);
        });
}

void registrarGeradoresBaixaBens(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The widths repeat the limits that the lambdas pass to texto, for example 16 for PLIC_Numero
    // and 10 for LEI_Numero, so change both places together. The layout name is the second text
    // given to gerarArquivo.
    dados.definirCampos(
        QStringLiteral("Baixa_Bens_Moveis"),
        {campoTexto(QStringLiteral("MOV_NumRP"), 20), campoTexto(QStringLiteral("BXMOV_Data"), 10),
         campoTexto(QStringLiteral("BXMOV_Valor"), 17), campoInteiro(QStringLiteral("BXMOV_ModalidadeBaixa")),
         campoTexto(QStringLiteral("LEI_Numero"), 10), campoTexto(QStringLiteral("BXMOV_NumPortaria"), 16),
         campoTexto(QStringLiteral("BXMOV_DataPortaria"), 10), campoTexto(QStringLiteral("PLIC_Numero"), 16),
         campoTexto(QStringLiteral("MLIC_Codigo"), 2),
         campoTexto(QStringLiteral("BXMOV_NumBoletimOcorrencia"), 20),
         campoTexto(QStringLiteral("BXMOV_NumProcAdministrativo"), 16),
         campoTexto(QStringLiteral("CG_Identificacao"), 20)});
    dados.definirCampos(
        QStringLiteral("Baixa_Bens_Imoveis"),
        {campoTexto(QStringLiteral("IMOV_Matricula"), 20), campoTexto(QStringLiteral("BXIMOV_Data"), 10),
         campoTexto(QStringLiteral("BXIMOV_Valor"), 17),
         campoInteiro(QStringLiteral("BXIMOV_ModalidadeBaixa")), campoTexto(QStringLiteral("LEI_Numero"), 10),
         campoTexto(QStringLiteral("PLIC_Numero"), 16), campoTexto(QStringLiteral("MLIC_Codigo"), 2)});
    // The functions are handed over as pointers, not called here, under the output file's name
    // without .XML.
    registro.registrarGerador(QStringLiteral("BAIXA_BENS_IMOVEIS"), BAIXA_BENS_IMOVEIS);
    registro.registrarGerador(QStringLiteral("BAIXA_BENS_MOVEIS"), BAIXA_BENS_MOVEIS);
}
