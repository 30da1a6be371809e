/*
 * Writes the loan terms of assets and the assets lent or received under them, as one term file and
 * two item files. The two item files share gerarItensComodato, where a flag switches the date
 * tested, the account prefix, the vehicle join and the field that identifies the asset. The files
 * take the term number through VerificaCOMD_NumTermo, so a term is written the same way in the
 * term file and in its items. registrarGeradoresComodato declares the layouts whose names and
 * fields the generators then use, so both sides have to change together.
 */
#include "Comodato.h"

#include "CodigosAlmoxarifadoFrota.h"
#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

// Ends with a blank because the row checks append the asset's group and number to it.
const char16_t *const ALTERE_PATRIMONIO =
    u"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio ";
const Verificacao NUMERO_TERMO{1, u"Número do Termo", u" "};
const Verificacao TIPO_COMODATO{2, u"Tipo do Comodato", ALTERE_PATRIMONIO};

// The term's number (the first five characters of the origin document, "0" without one) and year.
const QString TERMO = QStringLiteral(" COALESCE(SUBSTRING(A.LEI_PAT FROM 1 FOR 5), '0') AS COMD_NUMTERMO, "
                                     "EXTRACT(YEAR FROM A.DATA_LEI_PAT) AS ANO ");

// The term number of the row; a missing one is the row's error, naming the asset when there is one.
QString VerificaCOMD_NumTermo(LinhaArquivo &l, const QString &GrupoChapa)
{
    // The query's COALESCE turns a missing origin document into '0', but a missing term date still
    // leaves the year null, so both columns go to the shared routine and its empty result is what
    // marks the term as missing.
    const QString numero = CodigosAlmoxarifadoFrota::numeroTermoComodato(
        l.coluna(QStringLiteral("COMD_NUMTERMO")), l.coluna(QStringLiteral("ANO")));
    if (numero.isEmpty()) {
        // The term file passes an empty GrupoChapa because its rows can stand for several assets.
        // The item files pass group and number joined by a slash, which is not empty even when
        // both parts are, so they get the message that points to the asset.
        if (GrupoChapa.isEmpty())
            l.verificar(NUMERO_TERMO, QStringLiteral("Número do Termo do Comodato não pode ser vazio"));
        else
            l.verificar(NUMERO_TERMO, QStringLiteral("Número do Termo não pode ser vazio"), {},
                        QString::fromUtf16(ALTERE_PATRIMONIO) + QStringLiteral("Grupo/Chapa: ") + GrupoChapa);
    }
    // An empty number is returned too: the check reports the row, and the callers still write its
    // record.
    return numero;
}

// The items of one kind of asset of the entity. The movable assets are those of the terms dated in the
// month; the immovable ones those registered in the month, with no vehicle. Rows of one asset follow the rest
// of their columns.
void gerarItensComodato(ContextoGeracao &c, bool movel)
{
    // The two kinds are dated differently, so an immovable asset registered in March under a term
    // dated in February is an item of March, while COMODATO_BENS lists that term in February.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(
        movel ? QStringLiteral("A.DATA_LEI_PAT") : QStringLiteral("A.DATAE_PAT"), c);
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("A.EMPRESA_PAT"));
    // The ORDER BY goes by position in the select list: 6 is the asset's code, 2 and 3 its group
    // and number, 12 its value and 13 the vehicle, a column that exists just for movable assets.
    // Adding or moving a column means renumbering the list. The parameters are joined in the order
    // their conditions appear in the text, month first and entity second. The value adds up the
    // asset's movements of type 'A' and is null when it has none.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT AS GRUPO, A.CHAPA_PAT AS CHAPA,") +
            TERMO + QStringLiteral(", A.CODIGO_PAT AS ICOMD_SEQUENCIAL, ") +
            CodigosAlmoxarifadoFrota::tipoComodatoSQL(QStringLiteral("A.ORIGTIPO_PAT")) +
            QStringLiteral(" AS TIPO, A.CODIGO_GRU_PAT || A.CHAPA_PAT AS GRUPOCHAPA, A.CODIGO_TIP_PAT, "
                           "SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) AS ICOMD_DESCRICAO, "
                           "S.NOSET_SET AS ICOMD_LOCAL, "
                           "(SELECT SUM(X.VALOR_MOV) FROM PT_MOVBEM X "
                           "  WHERE X.CODIGO_PAT_MOV = A.CODIGO_PAT AND X.TIPO_MOV = 'A') AS ICOMD_VALOR") +
            (movel ? QStringLiteral(", ") +
                         CodigosAlmoxarifadoFrota::identificacaoVeiculoSQL(QStringLiteral("V"),
                                                                           QStringLiteral("V.PLACA")) +
                         QStringLiteral(" AS VEIC_IDENTIFICACAO")
                   : QString()) +
            QStringLiteral(" FROM PT_CADPAT A LEFT JOIN PT_CADPATS S ON S.CODIGO_SET = A.CODIGO_SET_PAT") +
            // An asset can have two vehicle records (a vehicle registered again under a new plate), and the
            // item is one asset: it takes the vehicle of the lowest plate.
            (movel ? QStringLiteral(" LEFT JOIN VEICULO V ON V.CODIGO_BEM_PAR = A.CODIGO_PAT AND V.PLACA = "
                                    "(SELECT FIRST 1 VX.PLACA FROM VEICULO VX WHERE VX.CODIGO_BEM_PAR = "
                                    "A.CODIGO_PAT ORDER BY VX.PLACA)")
                   : QString()) +
            QStringLiteral(" WHERE A.ORIG_PAT = 'O' AND A.CODIGO_CPL_PAT LIKE '") +
            (movel ? QStringLiteral("1231") : QStringLiteral("1232")) + QStringLiteral("%' AND") + mes.texto +
            entidade.texto + QStringLiteral(" ORDER BY 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12") +
            (movel ? QStringLiteral(", 13, 1") : QStringLiteral(", 1")),
        mes.parametros + entidade.parametros};

    // The second name of each pair is the layout and must match the spelling declared in
    // registrarGeradoresComodato, which is in mixed case for the immovable assets.
    c.motor().gerarArquivo(
        movel ? ArquivoXML{QStringLiteral("ITEM_COMODATO_BENS_MOVEIS.XML"),
                           QStringLiteral("ITEM_COMODATO_BENS_MOVEIS")}
              : ArquivoXML{QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS.XML"),
                           QStringLiteral("Item_Comodato_Bens_Imoveis")},
        consulta, [&c, movel](LinhaArquivo &l) {
            const QString grupo = l.coluna(QStringLiteral("GRUPO"));
            const QString chapa = l.coluna(QStringLiteral("CHAPA"));
            const QString termo = VerificaCOMD_NumTermo(l, grupo + QLatin1Char('/') + chapa);
            const QString tipo = l.coluna(QStringLiteral("TIPO"));
            // As with the term number, a missing type is reported and the record is still written,
            // with neither asset number nor description, since both depend on the type.
            if (tipo.isEmpty())
                l.verificar(TIPO_COMODATO, QStringLiteral("Tipo do Comodato não pode ser vazio"), {},
                            QString::fromUtf16(ALTERE_PATRIMONIO) + QStringLiteral("Grupo: ") + grupo +
                                QStringLiteral(" Chapa: ") + chapa);

            // A lent asset (type 1) is named by its number, a received one (type 2) by its description.
            const QString grupoChapa = l.coluna(QStringLiteral("GRUPOCHAPA"));
            // Stays null unless the type is "1"; the field that names the asset then receives that
            // null text.
            QString numero;
            if (tipo == QLatin1String("1"))
                numero = movel ? CodigosPatrimonio::numeroBemMovel(grupoChapa,
                                                                   l.coluna(QStringLiteral("CODIGO_TIP_PAT")),
                                                                   c.opcoes().CkNumeroBemMovelDiferenciado)
                               : CodigosPatrimonio::matriculaImovel(grupoChapa);
            l.acrescentar();
            l.texto(QStringLiteral("COMD_NumTermo"), termo, 16);
            // The field is an integer, so the formatted text is converted; text that is not a
            // number would become 0.
            l.definir(QStringLiteral("ICOMD_Sequencial"),
                      l.motor()
                          .Ret(QStringLiteral("I"), l.coluna(QStringLiteral("ICOMD_SEQUENCIAL")), 0)
                          .toLongLong());
            l.texto(QStringLiteral("ICOMD_Tipo"), tipo, 1);
            l.definir(movel ? QStringLiteral("MOV_NumRP") : QStringLiteral("IMOV_Matricula"), numero);
            // Filled just for type "2", so a record carries the asset's number or its description,
            // not both.
            l.texto(QStringLiteral("ICOMD_Descricao"),
                    tipo == QLatin1String("2") ? l.coluna(QStringLiteral("ICOMD_DESCRICAO")) : QString(),
                    120);
            l.texto(QStringLiteral("ICOMD_Local"), l.coluna(QStringLiteral("ICOMD_LOCAL")), 120);
            l.valor(QStringLiteral("ICOMD_Valor"), l.coluna(QStringLiteral("ICOMD_VALOR")));
            // Neither the query nor the layout of the immovable assets has this column.
            if (movel)
                l.texto(QStringLiteral("VEIC_Identificacao"), l.coluna(QStringLiteral("VEIC_IDENTIFICACAO")),
                        30);
        });
}

} // namespace

// The deadline is part of what makes a row distinct: two assets of one term due on 30/06 and 31/12
// give two rows with the same number and date. There is no account filter, so terms of movable and
// immovable assets come together. The sort positions 4, 2, 5, 1 are term date, term number,
// deadline and entity.
void COMODATO_BENS(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DATA_LEI_PAT"), c);
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("A.EMPRESA_PAT"));
    // Assets of one term with the same deadline are one row (the term's year goes with its date).
    const FragmentoSQL consulta{
        QStringLiteral("SELECT DISTINCT A.EMPRESA_PAT AS EMPRESA,") + TERMO +
            QStringLiteral(", A.DATA_LEI_PAT AS COMD_DATATERMO, A.DTPRAZOCOM_PAT AS COMD_DATAPRAZO "
                           "FROM PT_CADPAT A "
                           "WHERE A.ORIG_PAT = 'O' AND") +
            mes.texto + entidade.texto + QStringLiteral(" ORDER BY 4, 2, 5, 1"),
        mes.parametros + entidade.parametros};
    c.motor().gerarArquivo(
        {QStringLiteral("COMODATO_BENS.XML"), QStringLiteral("COMODATO_BENS")}, consulta,
        [](LinhaArquivo &l) {
            const QString termo = VerificaCOMD_NumTermo(l, QString());
            l.acrescentar();
            l.texto(QStringLiteral("COMD_NumTermo"), termo, 16);
            l.data(QStringLiteral("COMD_DataTermo"), l.coluna(QStringLiteral("COMD_DATATERMO")));
            l.data(QStringLiteral("COMD_DataPrazo"), l.coluna(QStringLiteral("COMD_DATAPRAZO")));
        });
}

void ITEM_COMODATO_BENS_MOVEIS(ContextoGeracao &c)
{
    gerarItensComodato(c, true);
}

void ITEM_COMODATO_BENS_IMOVEIS(ContextoGeracao &c)
{
    gerarItensComodato(c, false);
}

// Dates and the item's value are declared as text because the records store them already
// formatted; the sequence number is the one integer field.
void registrarGeradoresComodato(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("COMODATO_BENS"), {campoTexto(QStringLiteral("COMD_NumTermo"), 16),
                                                          campoTexto(QStringLiteral("COMD_DataTermo"), 10),
                                                          campoTexto(QStringLiteral("COMD_DataPrazo"), 10)});
    // The two item layouts differ in the asset's identifying field and in the vehicle, which is
    // added last for movable assets.
    for (const bool movel : {true, false}) {
        QList<DefCampo> campos{
            campoTexto(QStringLiteral("COMD_NumTermo"), 16),
            campoInteiro(QStringLiteral("ICOMD_Sequencial")),
            campoTexto(QStringLiteral("ICOMD_Tipo"), 1),
            campoTexto(movel ? QStringLiteral("MOV_NumRP") : QStringLiteral("IMOV_Matricula"), 20),
            campoTexto(QStringLiteral("ICOMD_Descricao"), 120),
            campoTexto(QStringLiteral("ICOMD_Local"), 120),
            campoTexto(QStringLiteral("ICOMD_Valor"), 17)};
        if (movel)
            campos << campoTexto(QStringLiteral("VEIC_Identificacao"), 30);
        dados.definirCampos(movel ? QStringLiteral("ITEM_COMODATO_BENS_MOVEIS")
                                  : QStringLiteral("Item_Comodato_Bens_Imoveis"),
                            campos);
    }
    registro.registrarGerador(QStringLiteral("COMODATO_BENS"), COMODATO_BENS);
    registro.registrarGerador(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"), ITEM_COMODATO_BENS_MOVEIS);
    registro.registrarGerador(QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS"), ITEM_COMODATO_BENS_IMOVEIS);
}
