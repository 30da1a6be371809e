-- Tabelas do sistema contábil que as telas de ajuste corrigem para o Tribunal.
-- Lido e gravado pelas telas de ajuste (frame/ui: TFrmDotacao, TFrmCadastroGeral, TFrmCadastroMaterial,
-- TFrmCatecRestos, TFrmTipoDespesaRPPS); lido também pelos geradores do APLIC (alteração da LOA, diário,
-- cadastro geral, itens de licitação, empenho).

-- Fichas de despesa: uma por dotação e entidade; BALCO é a conta contábil (restos a pagar "3211..."),
-- CATEC a categoria econômica "d.d.dd.ee.ss".
CREATE TABLE DESDIS (
    FICHA                INTEGER NOT NULL,
    EMPRESA              INTEGER,
    ORGAO                VARCHAR(3),
    UNIDADE              VARCHAR(3),
    FUNCAO               VARCHAR(2),
    SUBFUNCAO            VARCHAR(3),
    CATEC                VARCHAR(12),
    BALCO                VARCHAR(20),
    DOTAC                NUMERIC(15,2) DEFAULT 0,
    REABERTURA           VARCHAR(1),
    CREDITO              VARCHAR(1),
    EXTRA                VARCHAR(1) DEFAULT 'N',
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- Alterações orçamentárias (créditos e anulações) por ficha; TIPO_RECURSO e TIPO_MS são os tipos do
-- Tribunal para a alteração.
CREATE TABLE DESALD (
    NLANC                INTEGER NOT NULL,
    FICHA                INTEGER NOT NULL,
    DECRETO              VARCHAR(10),
    IE                   VARCHAR(2),
    VALOR                NUMERIC(15,2) DEFAULT 0,
    DTLAN                DATE,
    TIPO_MS              VARCHAR(2),
    TIPO_RECURSO         VARCHAR(2),
    CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);

-- Empenhos. Os de exercícios anteriores (restos a pagar) guardam a categoria do ano de origem (CATEC_ANT)
-- e a correlação para o plano atual (CATEC_ANT2); os do RPPS, o tipo de despesa do Tribunal.
CREATE TABLE DESPES (
    PKEMP                INTEGER NOT NULL,
    NEMPG                INTEGER NOT NULL,
    FICHA                INTEGER NOT NULL,
    DATAE                DATE,
    TPEM                 VARCHAR(2),
    VADEM                NUMERIC(15,2) DEFAULT 0,
    CATEC_ANT            VARCHAR(12),
    CATEC_ANT2           VARCHAR(12),
    CODUNI_MS            VARCHAR(10),
    FRG                  VARCHAR(3),
    FRC                  VARCHAR(4),
    FONRO                INTEGER,
    VAORIGINAL           NUMERIC(15,2),
    TPEM_RESTO           VARCHAR(2),
    ANO_RESTO            VARCHAR(4),
    TIPO_DESPESA_RPPS    INTEGER,
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IDX_DESPES_FICHA ON DESPES (FICHA);

-- Fornecedores e pessoas (cadastro geral); ENVIADO_TCE "S" quando já enviado ao Tribunal.
CREATE TABLE DESFOR (
    CODIF                INTEGER NOT NULL,
    NOME                 VARCHAR(50),
    INSMF                VARCHAR(18),
    ENVIADO_TCE          CHAR(1),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- Unidades de medida com o código do Tribunal.
CREATE TABLE CADUNIMEDIDA (
    SIGLA                VARCHAR(5) NOT NULL,
    DESCRICAO            VARCHAR(40),
    TCEMT_COD            VARCHAR(4),
    CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

-- Materiais; CADPROTCE e UNIDTCEFORNEC são o tipo de produto e a unidade de fornecimento do Tribunal.
CREATE TABLE CADEST (
    CADPRO               VARCHAR(11) NOT NULL,
    DISC1                VARCHAR(1024),
    UNID1                VARCHAR(5),
    CADPROTCE            VARCHAR(50),
    UNIDTCEFORNEC        VARCHAR(5),
    CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- Itens dos processos de licitação (CADLIC vem de 31_licitacao_envio.sql).
CREATE TABLE CADPROLIC (
    NUMLIC               INTEGER NOT NULL,
    ITEM                 INTEGER NOT NULL,
    CADPRO               VARCHAR(11) NOT NULL,
    FICHA                INTEGER,
    QUAN1                NUMERIC(15,4),
    CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);
