/*
 * Writes the register of assets acquired in the month, one file for account 1232 and one for
 * account 1231. Both generators put their SQL together from condicoesRegistro, VALOR_AQUISICAO and
 * BEM_COM_DESTINO, which rely on alias A for the asset and D for its movements. The engine gets
 * the query with a lambda that reads the acquisition type, uses it to decide whether donor,
 * invoice or reason apply, reports what is missing and fills the output row. The layouts declared
 * at the end must keep the field names that the lambdas write.
 */
#include "Bens.h"

#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QDate>

namespace
{

// Kept as a raw UTF-16 pointer: the Verificacao constants take it directly, while BENS_MOVEIS
// turns it into a QString to append the asset.
const char16_t *const CADASTRO_BENS = u"Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens";

// Numbers 1 and 2 here belong to the immovable file. The count starts again with DESCRICAO_BEM,
// whose group of four belongs to the movable file, so a number identifies a problem just within
// its own file.
const Verificacao LOCALIZACAO{
    1, u"Localização do Bem",
    u"Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens > Aba Bens Imoveis > Campo Propriedade. "};
const Verificacao MOTIVO_INCORPORACAO{2, u"Motivo da Incorporação",
                                      u"Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens > Aba Dados "
                                      u"Cadastrais > Campo Observaçoes Complementares. "};

const Verificacao DESCRICAO_BEM{1, u"Descrição do Bem", CADASTRO_BENS};
const Verificacao NOTA_FISCAL{2, u"Nota Fiscal", CADASTRO_BENS};
const Verificacao DOCUMENTO_DOADOR{3, u"CPF/CNPJ do Doador", CADASTRO_BENS};
const Verificacao NOME_DOADOR{4, u"Nome do Doador", CADASTRO_BENS};

// Acquisitions before this date need no invoice.
const QDate INICIO_NOTA_FISCAL(2006, 1, 1);

// The acquisition value: the sum of the asset's acquisition movements.
const QString VALOR_AQUISICAO =
    QStringLiteral(" (SELECT SUM(X.VALOR_MOV) FROM PT_MOVBEM X "
                   "  WHERE X.CODIGO_PAT_MOV = A.CODIGO_PAT AND X.TIPO_MOV = 'A') AS VALOR, ");

// The asset with at least one movement, its sector and the sector's destination.
const QString BEM_COM_DESTINO = QStringLiteral(" FROM PT_CADPAT A "
                                               "INNER JOIN PT_MOVBEM D ON D.CODIGO_PAT_MOV = A.CODIGO_PAT "
                                               "INNER JOIN PT_CADPATS S ON S.CODIGO_SET = A.CODIGO_SET_PAT "
                                               "INNER JOIN PT_CADPATD P ON P.CODIGO_DES = S.CODIGO_DES_SET ");

// The conditions both registers share: acquired in the month, not written off before it, not on loan.
FragmentoSQL condicoesRegistro(const ContextoGeracao &c)
{
    // The month is tested on the asset's own DATAE_PAT, not on the date of a movement.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATAE_PAT"), c);
    const FragmentoSQL baixa = CodigosPatrimonio::bemNaoBaixadoNemRecebido(QStringLiteral("A"), c);
    // The text opens the WHERE, so the callers add their account condition with AND. The
    // parameters are joined in the order of the two texts; swapping one without the other would
    // bind values to the wrong placeholders.
    return {QStringLiteral(" WHERE ") + mes.texto + QStringLiteral(" AND ") + baixa.texto,
            mes.parametros + baixa.parametros};
}

// The donor of a donation: the document masked, the name as registered or, without one, the name of the
// supplier that carries the document.
struct Doador {
    // Already masked: this form is written to the file and also used for the supplier lookup.
    QString documento;
    QString nome;
};
// The column names are arguments because the two queries use different aliases. It reports nothing
// itself, so the caller decides whether a missing document or name is a problem.
Doador doador(LinhaArquivo &l, const QString &colunaDocumento, const QString &colunaNome)
{
    Doador d{MascaraCnpjCpfCei(l.coluna(colunaDocumento)), l.coluna(colunaNome)};
    // Must run after the document is set, since the lookup searches by it. A name made of blanks
    // counts as missing and is replaced too.
    if (d.nome.trimmed().isEmpty())
        d.nome = CodigosPatrimonio::AchaCNPJFornecedor(l.motor(), d.documento);
    return d;
}

} // namespace

// Selects by the account on the asset record, CODIGO_CPL_PAT. The kind of movement plays no part
// in the choice of rows, as long as the asset has one.
void BENS_IMOVEIS(ContextoGeracao &c)
{
    const FragmentoSQL condicoes = condicoesRegistro(c);
    // The join on PT_MOVBEM gives a row per movement, so an asset with three movements would
    // appear three times. DISTINCT folds them into one, which works as long as no column of D is
    // selected. The inner joins leave out an asset whose sector or destination is not found, while
    // the left join on DESFOR keeps one without a match. LEI_PAT is cut by position: 12345/2017
    // gives law 12345 and year 2017, and the sixth character is skipped.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT A.EMPRESA_PAT AS EMPRESA, "
                       "A.CODIGO_GRU_PAT || A.CHAPA_PAT AS IMOV_MATRICULA, A.DISCR_PAT AS IMOV_DESCRICAO, "
                       "A.PROPRI_PAT AS IMOV_LOCALIZACAO, ") +
            VALOR_AQUISICAO + QStringLiteral(" A.DATAE_PAT AS IMOV_DATAAQUISICAO, ") +
            CodigosPatrimonio::tipoAquisicaoSQL(QStringLiteral("A.ORIG_PAT")) +
            QStringLiteral(" AS IMOV_TIPOAQUISICAO, G.NOME AS IMOV_CARTORIO, A.OBS_PAT AS IMOV_MOTIVO, "
                           "A.CPFCNPJ_DOACAO_PAT AS IMOV_CPF_CNPJPESSOA, "
                           "A.NOME_DOACAO_PAT AS IMOV_NOMEPESSOA, "
                           "SUBSTRING(A.LEI_PAT FROM 1 FOR 5) AS LEI_NUMERO, "
                           "SUBSTRING(A.LEI_PAT FROM 7 FOR 4) AS ANOLEI") +
            BEM_COM_DESTINO + QStringLiteral(" LEFT JOIN DESFOR G ON G.CODIF = A.CODIGO_CAR_PAT") +
            condicoes.texto +
            QStringLiteral(" AND A.CODIGO_CPL_PAT LIKE '1232%' "
                           "ORDER BY 2"),
        condicoes.parametros};

    c.motor().gerarArquivo(
        // Assets of one registration tie: the entity's keep the every-entity order.
        {QStringLiteral("BENS_IMOVEIS.XML"), QStringLiteral("Bens_Imoveis")},
        CodigosPatrimonio::daEntidadeNaOrdemDeTodas(consulta, c), [](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            // The stored form, kept for the messages; the file gets the converted registration.
            const QString grupoChapa = l.coluna(QStringLiteral("IMOV_MATRICULA"));
            const QString lei = m.VerificaLEI(
                QStringLiteral("PATRIMONIO"), l.coluna(QStringLiteral("LEI_NUMERO")), false, QString(),
                l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));

            // A missing donor is no error in this file.
            const QString tipo = l.coluna(QStringLiteral("IMOV_TIPOAQUISICAO"));
            // Starts empty, so for a type that is not a donation both donor fields are written
            // empty, even when the asset record has them filled.
            Doador d;
            if (CodigosPatrimonio::doacao(tipo))
                d = doador(l, QStringLiteral("IMOV_CPF_CNPJPESSOA"), QStringLiteral("IMOV_NOMEPESSOA"));

            if (l.coluna(QStringLiteral("IMOV_LOCALIZACAO")).trimmed().isEmpty())
                l.verificar(LOCALIZACAO,
                            QStringLiteral("Localização do Bem não pode ser vazio (Grupo/Chapa: ") +
                                grupoChapa + QLatin1Char(')'));
            // Read once for the check and the field. A blank reason is reported for type 4 alone,
            // but the text is written for every type.
            const QString motivo = l.coluna(QStringLiteral("IMOV_MOTIVO"));
            if (tipo == QLatin1String("4") && motivo.trimmed().isEmpty())
                l.verificar(
                    MOTIVO_INCORPORACAO,
                    QStringLiteral("Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: ") +
                        grupoChapa + QLatin1Char(')'));

            l.acrescentar();
            // The write-off file of immovable assets uses the same conversion, which keeps an
            // asset's registration equal in both files. A change has to reach both.
            l.definir(QStringLiteral("IMOV_Matricula"), CodigosPatrimonio::matriculaImovel(grupoChapa));
            l.texto(QStringLiteral("IMOV_Cartorio"), l.coluna(QStringLiteral("IMOV_CARTORIO")), 50);
            l.texto(QStringLiteral("IMOV_Descricao"), l.coluna(QStringLiteral("IMOV_DESCRICAO")), 120);
            l.texto(QStringLiteral("IMOV_Localizacao"), l.coluna(QStringLiteral("IMOV_LOCALIZACAO")), 120);
            l.valor(QStringLiteral("IMOV_Valor"), l.coluna(QStringLiteral("VALOR")));
            l.data(QStringLiteral("IMOV_DataAquisicao"), l.coluna(QStringLiteral("IMOV_DATAAQUISICAO")));
            // The type is compared as text above and becomes a number here. Text that is not a
            // number, an empty one included, gives 0.
            l.definir(QStringLiteral("IMOV_TipoAquisicao"), tipo.toLongLong());
            l.texto(QStringLiteral("IMOV_CPF_CNPJPessoa"), d.documento, 20);
            l.texto(QStringLiteral("IMOV_NomePessoa"), d.nome, 60);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            l.texto(QStringLiteral("IMOV_Motivo"), motivo, 120);
            // An invalid QVariant stands for no value, which is different from writing the number
            // 0.
            l.definir(QStringLiteral("DVPB_NumSequencial"), QVariant());
        });
}

// Selects by the account of the acquisition movement, CODIGO_CPL_MOV, where the immovable file
// looks at the asset record. It also reports a donation without document or name, which the other
// file lets pass.
void BENS_MOVEIS(ContextoGeracao &c)
{
    const FragmentoSQL condicoes = condicoesRegistro(c);
    // Two acquisition movements of 1000.00 and 250.00 join as two rows, but VALOR is summed per
    // asset and is 1250.00 in both, so DISTINCT leaves one row. The sum takes in all type A
    // movements of the asset, whatever their account.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT A.EMPRESA_PAT AS EMPRESA, "
                       "A.CODIGO_GRU_PAT || A.CHAPA_PAT AS MOV_NUMRP, "
                       "CAST(SUBSTRING('GRUPO: ' || A.CODIGO_GRU_PAT || ' - CHAPA: ' || A.CHAPA_PAT FROM 1 "
                       "FOR 40) AS VARCHAR(40)) AS CODIGO, "
                       "A.DISCR_PAT AS MOV_DESCRICAO, ") +
            VALOR_AQUISICAO + QStringLiteral(" A.DATAE_PAT AS MOV_DATAAQUISICAO, ") +
            CodigosPatrimonio::tipoAquisicaoSQL(QStringLiteral("A.ORIG_PAT")) +
            QStringLiteral(" AS MOV_TIPOAQUISICAO, A.CPFCNPJ_DOACAO_PAT AS MOV_CPF_CNPJPESSOA, "
                           "A.NOME_DOACAO_PAT AS MOV_NOMEPESSOA, A.NOTA_PAT AS MOV_NUMNF, A.CODIGO_TIP_PAT") +
            BEM_COM_DESTINO + condicoes.texto +
            QStringLiteral(" AND D.CODIGO_CPL_MOV LIKE '1231%' AND D.TIPO_MOV = 'A' "
                           "ORDER BY 2"),
        condicoes.parametros};

    c.motor().gerarArquivo(
        // Assets of one number tie: the entity's keep the every-entity order.
        {QStringLiteral("BENS_MOVEIS.XML"), QStringLiteral("Bens_Moveis")},
        CodigosPatrimonio::daEntidadeNaOrdemDeTodas(consulta, c), [&c](LinhaArquivo &l) {
            // A readable label such as GRUPO: 01 - CHAPA: 000123, cut to 40 characters by the
            // query. It serves the messages and is not written to the file.
            const QString codigo = l.coluna(QStringLiteral("CODIGO"));
            const QString tipo = l.coluna(QStringLiteral("MOV_TIPOAQUISICAO"));
            const QString descricao = l.coluna(QStringLiteral("MOV_DESCRICAO"));
            if (descricao.trimmed().isEmpty())
                l.verificar(DESCRICAO_BEM, QStringLiteral("Descrição do Bem não pode ser vazio (") + codigo +
                                               QLatin1Char(')'));

            QString notaFiscal, motivo;
            Doador d;
            // The invoice is read for type 1 alone. For the other types the field goes out empty,
            // even if the asset has an invoice number.
            if (tipo == QLatin1String("1")) {
                notaFiscal = l.coluna(QStringLiteral("MOV_NUMNF"));
                // Read from the current record of the dataset as a QDate, because the comparison
                // below needs a real date and not the column's text.
                const QDate aquisicao = l.motor().CdsGeral().data(l.motor().CdsGeral().atual(),
                                                                  QStringLiteral("MOV_DATAAQUISICAO"));
                // Without an invoice, an acquisition of 2005-12-31 passes and one of 2006-01-01 is
                // reported. An invalid or missing date is not reported here.
                if (aquisicao.isValid() && aquisicao >= INICIO_NOTA_FISCAL && notaFiscal.trimmed().isEmpty())
                    l.verificar(NOTA_FISCAL, QStringLiteral("Campo Nota Fiscal não pode ser vazio (") +
                                                 codigo + QLatin1Char(')'));
            }
            if (tipo == QLatin1String("2")) {
                d = doador(l, QStringLiteral("MOV_CPF_CNPJPESSOA"), QStringLiteral("MOV_NOMEPESSOA"));
                // The asset stands in the where-to-fix text, so the log keeps only the first asset of
                // each fault.
                const QString resolver =
                    QString::fromUtf16(CADASTRO_BENS) + QStringLiteral(" (") + codigo + QLatin1Char(')');
                // This check and the next are independent, so one asset can raise both.
                if (d.documento.trimmed().isEmpty())
                    l.verificar(DOCUMENTO_DOADOR,
                                QStringLiteral("Número do CPF/CPNJ do Doador do Bem não pode ser vazio"), {},
                                resolver);
                // Comes after the fallback in doador, so it is raised when neither the asset
                // record nor the supplier lookup gave a name.
                if (d.nome.trimmed().isEmpty())
                    l.verificar(NOME_DOADOR, QStringLiteral("Nome do Doador do Bem não pode ser vazio"), {},
                                resolver);
            }
            // The reason is a fixed text here, as this query does not select the asset's remarks;
            // other types leave it empty.
            if (tipo == QLatin1String("4"))
                motivo = QStringLiteral("Incorporação de Balanço");

            l.acrescentar();
            // Takes the same three inputs as in the write-off file of movable assets, so the asset
            // carries one number in both. The option has to be applied alike in the two places.
            l.definir(QStringLiteral("MOV_NumRP"),
                      CodigosPatrimonio::numeroBemMovel(l.coluna(QStringLiteral("MOV_NUMRP")),
                                                        l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                        c.opcoes().CkNumeroBemMovelDiferenciado));
            l.texto(QStringLiteral("MOV_Descricao"), descricao, 120);
            l.data(QStringLiteral("MOV_DataAquisicao"), l.coluna(QStringLiteral("MOV_DATAAQUISICAO")));
            l.valor(QStringLiteral("MOV_ValAquisicao"), l.coluna(QStringLiteral("VALOR")));
            l.definir(QStringLiteral("MOV_TipoAquisicao"), tipo.toLongLong());
            // The query has no source for the two INV fields. They belong to the layout and are
            // written as empty text.
            l.texto(QStringLiteral("INV_NumPortaria"), QString(), 16);
            l.texto(QStringLiteral("INV_DataInicio"), QString(), 10);
            l.texto(QStringLiteral("MOV_NumNF"), notaFiscal, 10);
            l.texto(QStringLiteral("MOV_Motivo"), motivo, 120);
            l.texto(QStringLiteral("MOV_CPF_CNPJPessoa"), d.documento, 20);
            l.texto(QStringLiteral("MOV_NomePessoa"), d.nome, 60);
            l.definir(QStringLiteral("DVPB_NumSequencial"), QVariant());
        });
}

void registrarGeradoresBens(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The text widths equal the limits given to texto in the lambda, for example 120 for
    // IMOV_Motivo. A wider field needs both numbers changed.
    dados.definirCampos(
        QStringLiteral("Bens_Imoveis"),
        {campoTexto(QStringLiteral("IMOV_Matricula"), 20), campoTexto(QStringLiteral("IMOV_Cartorio"), 50),
         campoTexto(QStringLiteral("IMOV_Descricao"), 120),
         campoTexto(QStringLiteral("IMOV_Localizacao"), 120), campoTexto(QStringLiteral("IMOV_Valor"), 17),
         campoTexto(QStringLiteral("IMOV_DataAquisicao"), 10),
         campoInteiro(QStringLiteral("IMOV_TipoAquisicao")),
         campoTexto(QStringLiteral("IMOV_CPF_CNPJPessoa"), 20),
         campoTexto(QStringLiteral("IMOV_NomePessoa"), 60), campoTexto(QStringLiteral("LEI_Numero"), 10),
         campoTexto(QStringLiteral("IMOV_Motivo"), 120), campoInteiro(QStringLiteral("DVPB_NumSequencial"))});
    // Valor and date fields are declared as text, 17 and 10 wide, although the lambda fills them
    // through valor and data; the type and DVPB_NumSequencial are the integer fields.
    dados.definirCampos(
        QStringLiteral("Bens_Moveis"),
        {campoTexto(QStringLiteral("MOV_NumRP"), 20), campoTexto(QStringLiteral("MOV_Descricao"), 120),
         campoTexto(QStringLiteral("MOV_DataAquisicao"), 10),
         campoTexto(QStringLiteral("MOV_ValAquisicao"), 17),
         campoInteiro(QStringLiteral("MOV_TipoAquisicao")), campoTexto(QStringLiteral("INV_NumPortaria"), 16),
         campoTexto(QStringLiteral("INV_DataInicio"), 10), campoTexto(QStringLiteral("MOV_NumNF"), 10),
         campoTexto(QStringLiteral("MOV_Motivo"), 120), campoTexto(QStringLiteral("MOV_CPF_CNPJPessoa"), 20),
         campoTexto(QStringLiteral("MOV_NomePessoa"), 60),
         campoInteiro(QStringLiteral("DVPB_NumSequencial"))});
    // The layouts are declared before the generators that fill them are bound under their file
    // names.
    registro.registrarGerador(QStringLiteral("BENS_IMOVEIS"), BENS_IMOVEIS);
    registro.registrarGerador(QStringLiteral("BENS_MOVEIS"), BENS_MOVEIS);
}
