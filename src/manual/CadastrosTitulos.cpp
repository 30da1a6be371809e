/*
 * Builds the descriptions of four linked registers of public bonds and offers helpers for
 * authorisation numbers, attachment names and document types. Small builders make single fields
 * with their width, mask and message; the montar functions put these in order and add the searches
 * and, for the bond and its custodian, the period of their file. Custodian, document and movement
 * rows refer to a bond through CODIGOTITULO, so they share that field and its search. A
 * description is built at its first use and then kept, and it reads text constants of this file
 * that must be set by then.
 */
#include "CadastrosTitulos.h"

#include "CadastrosRPPSGestao.h"
#include "Funcoes.h"
#include "PeriodoRegistro.h"
#include "TabelaMemoria.h"

namespace
{

using T = TipoControleCadastro;

// In a Qt input mask 0 allows a digit without demanding it, so a short number such as 12/2020 can
// stand in the field. NormalizaNumeroTitulo then fills it to 00012/2020 when the field is left.
const QString MASCARA_AUTORIZACAO = QStringLiteral("00000/0000;_");

// QLatin1String takes each byte as one character, so column and control names must stay plain
// ASCII; labels with accents come in as QString. The item list is taken by value and moved on,
// which saves a copy.
CampoCadastro campoTitulo(const char *coluna, const char *controle, const QString &rotulo, T tipo = T::Texto,
                          QList<ItemLista> itens = {}, const QString &obrigatorio = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, std::move(itens),
                         obrigatorio);
}

DescricaoCadastro novaTitulo(const char *classe, const QString &titulo, const char *cadeia)
{
    DescricaoCadastro d;
    d.classe = QLatin1String(classe);
    // Drops the first letter of the class name: TFrmRPPSTitulo gives the object name
    // FrmRPPSTitulo. A class passed without the leading T would lose a letter that belongs to its
    // name.
    d.objeto = d.classe.mid(1);
    d.titulo = titulo;
    d.cadeia = QLatin1String(cadeia);
    d.geracao = GeracaoCadastro::Nova;
    // The database assigns the code, which is why none of the field lists below has a CODIGO
    // column.
    d.chave = PoliticaChave::CodigoDoBanco;
    return d;
}

// The month of the load: for the bond and its custodian, only the months under which a load sends their file
// (arquivo); the documents and movements (no arquivo) go in the load of their bond whatever month they keep.
CampoCadastro mes(const QString &arquivo = {})
{
    CampoCadastro c = campoTitulo("MES", "DBboxmes", QStringLiteral("Mês"), T::Lista,
                                  arquivo.isEmpty() ? mesesCargaRPPS() : mesesDoArquivo(arquivo),
                                  QStringLiteral("Campo Mês Obrigatório!"));
    // The hint follows the list just built, so both name the same months: a first item of 99 means
    // that the initial load is among them. Calling first() needs at least one item, so
    // mesesDoArquivo must give a list that is not empty for each file name passed in.
    if (arquivo.isEmpty())
        c.dica = QStringLiteral("00 - Orçamento, 99 - Carga Inicial, 01 - Janeiro ... 12 - Dezembro");
    else if (c.itens.first().texto == u"99")
        c.dica = QStringLiteral("99 - Carga Inicial, 01 - Janeiro ... 12 - Dezembro");
    else
        c.dica = QStringLiteral("01 - Janeiro ... 12 - Dezembro (Carga Mensal)");
    return c;
}

// This name and the next one are each used twice, for the list of months and for the period.
// Sharing the constant keeps the two on the same file.
const QString TITULOS = QStringLiteral("RPPS_TITULOS_PUBLICOS.XML");
const QString CUSTODIANTE = QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE.XML");

// The control name is the only thing that varies: DBano in the bond register, dbanoreserva in the
// other three.
CampoCadastro ano(const char *controle)
{
    CampoCadastro c = campoTitulo("ANO", controle, QStringLiteral("Ano"), T::Texto, {},
                                  QStringLiteral("Campo Ano Obrigatório!"));
    c.largura = 4;
    return c;
}

// Amounts, prices and interest rates share this text field of width 14. There is no default for
// obrigatorio, so each caller has to supply its own message.
CampoCadastro valor(const char *coluna, const char *controle, const QString &rotulo,
                    const QString &obrigatorio)
{
    CampoCadastro c = campoTitulo(coluna, controle, rotulo, T::Texto, {}, obrigatorio);
    c.largura = 14;
    return c;
}

// The number of the investment-and-redemption authorisation (APR): five digits, "/", the year.
CampoCadastro autorizacao(const char *coluna, const char *controle, const QString &rotulo)
{
    // The rule may rewrite what was typed but accepts it in every case. No required message is set
    // here: montarTitulo adds one for NUMTITULO, while montarMov leaves NUMAUT without.
    CampoCadastro c = campoTitulo(coluna, controle, rotulo, T::Mascara);
    c.mascara = MASCARA_AUTORIZACAO;
    c.regra = NormalizaNumeroTitulo;
    c.regraAoSair = true;
    return c;
}

// How a purchase or an operation was made, storing 1 to 5.
QList<ItemLista> formasRealizacao()
{
    // The items have no value apart from their text, so the number at the start and the position
    // in the list must go on agreeing: item 4 stands fourth. Insert or reorder items only with
    // that in mind, since rows already stored keep the old numbers.
    return {{QStringLiteral("1 – Pregão em plataforma eletrônica de negociação – SELIC")},
            {QStringLiteral("2 – Pregão em plataforma eletrônica de negociação – CETIP")},
            {QStringLiteral("3 – Pregão em plataforma eletrônica de negociação – SISBEX")},
            {QStringLiteral("4 – Ofertas públicas do Tesouro Nacional")},
            {QStringLiteral("5 – Balcão – negociação direta com DTVM")}};
}

// The bond a custodian, document or movement row hangs on: the register's own exit check and search.
PesquisaCadastro titulo()
{
    // With the type Propria no SQL is given, unlike a search made by pesquisaConsulta; the
    // description supplies only the field, the control names and the title.
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::Propria;
    p.campo = QStringLiteral("CODIGOTITULO");
    p.nomeBotao = QStringLiteral("btn_loc_titulo");
    p.nomeRotulo = QStringLiteral("LabTitulo");
    p.titulo = QStringLiteral("Pesquisar Título Público ");
    return p;
}

// The broker or custodian institution: a supplier of type "01", checked by the register when left.
PesquisaCadastro instituicao(const char *botao)
{
    // The caller passes the button because its name differs by register: BtnPesqForFin for the
    // bond, btnPesqForFin for the custodian. Only the case of the first letter differs, so keep
    // each spelling with its own register.
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::Propria;
    p.campo = QStringLiteral("CODIF");
    p.nomeBotao = QLatin1String(botao);
    p.nomeRotulo = QStringLiteral("LabForFin");
    p.titulo = QStringLiteral("Pesquisar Fornecedor ");
    return p;
}

// The three child registers take this field from here, so its column, control and message are the
// same in each. The search from titulo() refers to it by the column name.
CampoCadastro codigoTitulo()
{
    CampoCadastro c = campoTitulo("CODIGOTITULO", "DBcodtitulo", QStringLiteral("Título Público"), T::Texto,
                                  {}, QStringLiteral("Campo Título Publico Obrigatório!"));
    c.largura = 8;
    return c;
}

const QString HINT_REFERENCIA = QStringLiteral(
    "Preço de referência de mercado do título, conforme o art. 16 da Resolução CMN nº 3.922/2010.");

// Fields that need a width or a hint are prepared as variables first, but their place is settled
// only in campos. The five amounts follow as a block and TIPOOPE comes last.
DescricaoCadastro montarTitulo()
{
    DescricaoCadastro d = novaTitulo("TFrmRPPSTitulo", QStringLiteral("Títulos Públicos"), "cdsRPPSTitulo");
    CampoCadastro entidade = campoTitulo("ENTIDADE", "DBentidade", QStringLiteral("Entidade"), T::Texto, {},
                                         QStringLiteral("Campo Entidade Obrigatório!"));
    entidade.largura = 6;
    CampoCadastro numero = autorizacao("NUMTITULO", "dbnumtitulo", QStringLiteral("Nº Título"));
    numero.obrigatorio = QStringLiteral("Campo Nº do Título Obrigatório!");
    numero.dica = QStringLiteral("Número da autorização de aplicação e resgate (APR) pela qual a compra foi "
                                 "autorizada (99999/AAAA).");
    CampoCadastro corretora = campoTitulo("CODIF", "dbcodif", QStringLiteral("Corretora"), T::Texto, {},
                                          QStringLiteral("Campo Corretora Obrigatório!"));
    corretora.largura = 8;
    CampoCadastro quantidade =
        campoTitulo("QTDCOMPRA", "dbqtdcompra", QStringLiteral("Quantidade "), T::Texto, {},
                    QStringLiteral("Campo Quantidade de Compra Obrigatório!"));
    quantidade.largura = 8;
    QList<CampoCadastro> valores{valor("PRECOCOMPRA", "dbprecocompra", QStringLiteral("Valor da Compra"),
                                       QStringLiteral("Campo Valor da Compra Obrigatório!")),
                                 valor("PRECOREFERENCIA", "dbprecoreferencia",
                                       QStringLiteral("Referência do Mercado"),
                                       QStringLiteral("Campo Valor de Referência Obrigatório!")),
                                 valor("PRECOATUAL", "dbprecoatual", QStringLiteral("Valor Unitário Atual"),
                                       QStringLiteral("Campo Valor Unitário Atual Obrigatório!")),
                                 valor("TAXAJURO", "dbjurosatual", QStringLiteral("Juros Atual"),
                                       QStringLiteral("Campo Juros Atual Obrigatório!")),
                                 valor("TAXAJUROOPE", "dbjusrosop", QStringLiteral("Juros Operação"),
                                       QStringLiteral("Campo Juros da Operação Obrigatório!"))};
    // The loop goes by reference, so the hint lands in the list itself and not in a copy. It has
    // to run before the list is added to campos, because that step copies the fields as they are
    // at that moment.
    for (CampoCadastro &c : valores)
        c.dica = HINT_REFERENCIA;

    // TIPOTITULO gets an empty item list. The finished description is constant and shared, so
    // whatever loads the bond types has to keep them outside this object.
    d.campos = {entidade,
                mes(TITULOS),
                ano("DBano"),
                numero,
                campoTitulo("TIPOTITULO", "ComboTipoTitulo", QStringLiteral("Tipo do Título Público"),
                            T::Lista, {}, QStringLiteral("Campo Tipo do Título do Público Obrigatório!")),
                campoTitulo("DATAEMISSAO", "dbdataemissao", QStringLiteral("Data Emissão"), T::Data, {},
                            QStringLiteral("Campo Data de Emissão Obrigatório!")),
                campoTitulo("DATAVCTO", "dbdatavcto", QStringLiteral("Data Vencimento"), T::Data, {},
                            QStringLiteral("Campo Data de Vencimento Obrigatório!")),
                campoTitulo("DATANEG", "dbdataneg", QStringLiteral("Data Negociação"), T::Data, {},
                            QStringLiteral("Campo Data de Negciação Obrigatório!")),
                corretora,
                quantidade};
    d.campos += valores;
    // TIPOOPE holds the way the purchase was made here, with five choices. In montarMov a column
    // of the same name holds the kind of operation, with four, and the way it was made goes to
    // FORMAREA. The two lists must not be exchanged.
    d.campos.append(campoTitulo("TIPOOPE", "ComboTipoOpe",
                                QStringLiteral("Forma de Realização da Operação de Compra"), T::ListaCodigo,
                                formasRealizacao(), QStringLiteral("Campo Tipo da Operação Obrigatório!")));

    PesquisaCadastro empresa = pesquisaEntidade(QStringLiteral("ENTIDADE"), QStringLiteral("LocEmpresa"));
    empresa.titulo = QStringLiteral("Pesquisar Entidades");
    d.pesquisas = {empresa, instituicao("BtnPesqForFin")};
    d.periodo = periodoDoArquivo(TITULOS, QStringLiteral("MES"), QStringLiteral("ANO"));
    return d;
}

// The custody and document rows: month, year, document number and file name first, then the bond. The
// custodian's month is its file's (arquivo); a document's is not what sends it.
QList<CampoCadastro> inicioDocumento(const QString &arquivo = {})
{
    // Callers add their own fields after this list, so these always stand behind CODIGOTITULO.
    // Changing the order or adding a field here alters both the custodian and the document
    // register.
    return {mes(arquivo), ano("dbanoreserva"),
            campoTitulo("NUMDOC", "DBNumdoc", QStringLiteral("Nº Documento"), T::Texto, {},
                        QStringLiteral("Campo Nº do Documumento Obrigatório!")),
            campoTitulo("NOMEARQ", "DBNomeDoc", QStringLiteral("Nome do Documento"), T::Texto, {},
                        QStringLiteral("Campo Nome do Documento Obrigatório!")),
            codigoTitulo()};
}

DescricaoCadastro montarCustodiante()
{
    DescricaoCadastro d =
        novaTitulo("TFrmRPPSTitulo_Custodiante", QStringLiteral("Títulos Públicos Custodiante"),
                   "CdsRPPSTitulo_Custodiante");
    CampoCadastro custodiante =
        campoTitulo("CODIF", "DBcodif", QStringLiteral("Instituição Custodiante dos Títulos"), T::Texto, {},
                    QStringLiteral("Campo Instituição Custodiante Obrigatório!"));
    custodiante.largura = 8;
    d.campos = inicioDocumento(CUSTODIANTE);
    // The shared opening must be assigned before this step; assigning it afterwards would throw
    // away DATAINICIO and CODIF.
    d.campos += {campoTitulo("DATAINICIO", "dbdatainicio", QStringLiteral("Data Início"), T::Data, {},
                             QStringLiteral("Campo Data Início Obrigatório!")),
                 custodiante};
    d.pesquisas = {titulo(), instituicao("btnPesqForFin")};
    d.periodo = periodoDoArquivo(CUSTODIANTE, QStringLiteral("MES"), QStringLiteral("ANO"));
    return d;
}

DescricaoCadastro montarDoc()
{
    DescricaoCadastro d =
        novaTitulo("TFrmRPPSTitulo_Doc", QStringLiteral("Títulos Públicos Documentos"), "cdsRPPSTitulo_Doc");
    d.campos = inicioDocumento();
    // TIPODOC also starts with an empty list. The items for it are made by tiposDocumentoTitulo,
    // with the description as text and the code as value.
    d.campos += {campoTitulo("DATADOC", "dbdatadoc", QStringLiteral("Data Documento"), T::Data, {},
                             QStringLiteral("Campo Data Início Obrigatório!")),
                 campoTitulo("TIPODOC", "ComboTipoDoc", QStringLiteral("Tipo do Documento do Título Público"),
                             T::Lista, {}, QStringLiteral("Campo Tipo do Documento Obrigatório!"))};
    d.pesquisas = {titulo()};
    return d;
}

DescricaoCadastro montarMov()
{
    DescricaoCadastro d = novaTitulo("TFrmRPPSTitulo_Mov", QStringLiteral("Títulos Públicos Movimentação"),
                                     "cdsRPPSTitulo_Mov");
    d.focarAoAlterar = false; // Incluir starts at the month; Alterar leaves the focus where it was
    CampoCadastro numero = autorizacao("NUMAUT", "dbnumaut", QStringLiteral("Nº Autorização Aplic/Resgate"));
    numero.dica = QStringLiteral("Informar o número da autorização de aplicação e resgate.");
    CampoCadastro quantidade = campoTitulo("QTD", "dbqtd", QStringLiteral("Quantidade "), T::Texto, {},
                                           QStringLiteral("Campo Quantidade Obrigatório!"));
    quantidade.largura = 8;
    // Movements have no NUMDOC or NOMEARQ, so month, year and bond are written out here instead of
    // coming from inicioDocumento. A change to that shared opening does not reach this register.
    d.campos = {mes(),
                ano("dbanoreserva"),
                codigoTitulo(),
                campoTitulo("NUMNOTA", "dbnumnota", QStringLiteral("Nota de Negociação"), T::Texto, {},
                            QStringLiteral("Campo Nota de Negociação Obrigatório!")),
                campoTitulo("FORMAREA", "ComboFormaRea", QStringLiteral("Forma de Realização da Operação"),
                            T::ListaCodigo, formasRealizacao(),
                            QStringLiteral("Campo Forma de Realização Obrigatório!")),
                campoTitulo("DATAOPE", "dbdataope", QStringLiteral("Data Operação"), T::Data, {},
                            QStringLiteral("Campo Data Início Obrigatório!")),
                campoTitulo("TIPOOPE", "ComboTipoOpe", QStringLiteral("Tipo Operação"), T::ListaCodigo,
                            {{QStringLiteral("1 – Saldo")},
                             {QStringLiteral("2 – Venda")},
                             {QStringLiteral("3 – Resgate")},
                             {QStringLiteral("4 – Valorização/Desvalorização")}},
                            QStringLiteral("Campo Tipo Operação Obrigatório!")),
                numero,
                quantidade,
                valor("PRECOUNIT", "dbprecounit", QStringLiteral("Valor Unitário Atual"),
                      QStringLiteral("Campo Valor Unitário Obrigatório!")),
                valor("VALORTOTAL", "dbvalortotal", QStringLiteral("Valor da Compra"),
                      QStringLiteral("Campo Valor Total da Compra Obrigatório!")),
                valor("PRECOREFERENCIA", "dbprecoreferencia", QStringLiteral("Referência do Mercado"),
                      QStringLiteral("Campo Valor de Referência Obrigatório!")),
                valor("TAXAJURO", "dbjurosop", QStringLiteral("Juros Operação"),
                      QStringLiteral("Campo Juros da Operação Obrigatório!"))};
    d.pesquisas = {titulo()};
    return d;
}

// Spaces go everywhere, inner ones too, so "1 2" becomes "12"; trimmed then takes other white
// space, such as tabs, from the ends only. The parameter is a copy, so the caller's text is
// untouched.
QString semBrancos(QString texto)
{
    texto.remove(QLatin1Char(' '));
    return texto.trimmed();
}

} // namespace

const DescricaoCadastro &descricaoRPPSTitulo()
{
    // Building at the first call lets the constants of this file, such as TITULOS, be set first. A
    // call made while another file's global objects are being initialised could come before that.
    static const DescricaoCadastro d = montarTitulo();
    return d;
}

const DescricaoCadastro &descricaoRPPSTituloCustodiante()
{
    static const DescricaoCadastro d = montarCustodiante();
    return d;
}

const DescricaoCadastro &descricaoRPPSTituloDoc()
{
    static const DescricaoCadastro d = montarDoc();
    return d;
}

const DescricaoCadastro &descricaoRPPSTituloMov()
{
    static const DescricaoCadastro d = montarMov();
    return d;
}

bool NormalizaNumeroTitulo(QString &texto)
{
    // Only the first slash divides the text: "12/3/2020" gives 12 as the number and 3/2020 as the
    // year part.
    const int barra = int(texto.indexOf(QLatin1Char('/')));
    // The test for a missing slash matters because left(-1) returns the whole text: "2020" would
    // otherwise be taken as both number and year.
    const QString numero = barra < 0 ? QString() : texto.left(barra);
    const QString ano = barra < 0 ? texto : texto.mid(barra + 1);
    // Blanks go before the filling, or they would count towards the length: " 1 2 / 2020" becomes
    // 00012/2020.
    texto = STRZERO(semBrancos(numero), 5) + QLatin1Char('/') + STRZERO(semBrancos(ano), 4);
    return true;
}

QString nomeAnexoTitulo(const QString &prefixo, const QString &ano, const QString &mes, const QString &numero)
{
    // Year and month are joined just as they come, so the caller must pass March as 03, not 3.
    // Prefix X, year 2017, month 03 and number 12-A give X20170300012.PDF.
    return prefixo + ano + mes + STRZERO(OnlyDigit(numero), 5) + QStringLiteral(".PDF");
}

QList<ItemLista> tiposDocumentoTitulo(const TabelaMemoria &tipos)
{
    QList<ItemLista> itens;
    for (int i = 0; i < tipos.quantidade(); ++i) {
        const QString codigo = tipos.texto(i, QStringLiteral("TDD_CODIGO")).trimmed();
        // The codes are compared as text after trimming, so " 120 " matches but "0120" does not.
        // Trimming the description before the cut keeps leading blanks from using up part of the
        // 60 characters.
        if (codigo == u"120" || codigo == u"121" || codigo == u"122")
            itens.append({tipos.texto(i, QStringLiteral("TDD_DESCRICAO")).trimmed().left(60), codigo});
    }
    // The list is empty when the table has no row with one of these codes, so a caller must be
    // ready for a list without items.
    return itens;
}
