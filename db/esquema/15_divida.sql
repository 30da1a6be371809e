-- Dívida pública (inscrição e saldos) e dívida ativa tributária e não tributária (inscrição, baixa e
-- execução).
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsDividaPublica, CdsSaldoDivida, CdsInscDiv*,
-- CdsBxDiv*, CdsExecDiv*), pelos cadastros de dívida e pelos geradores dos arquivos de dívida.

CREATE TABLE TCEMT_DIVIDAPUBLICA (
    CODIGO               INTEGER NOT NULL,
    EMPRESA              INTEGER,
    TIPO                 VARCHAR(2),
    LEI                  VARCHAR(10),
    DTLEI                DATE,
    OUTRO_TIPO           VARCHAR(50),
    NUMDOCUMENTO         VARCHAR(20),
    TIPOMOEDA            VARCHAR(1),
    VALORAUTORIZADO      NUMERIC(18,2),
    VALORCONTRATADO      NUMERIC(18,2),
    QTDPARCELA           INTEGER,
    VALORPARCELA         NUMERIC(18,2),
    DTPRIMEIRAPARCELA    DATE,
    CODIF                INTEGER,
    BANCO                VARCHAR(3),
    CONTRATOTITULO       VARCHAR(1),
    CONTRATO             VARCHAR(7),
    NUMINICIAL           INTEGER,
    DATAINSC             DATE,
    SEQPRECATORIO        INTEGER,
    CONSTRAINT PK_TCEMT_DIVIDAPUBLICA PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_DIVIDASALDO (
    CODDIVIDA            INTEGER NOT NULL,
    DATAREF              DATE NOT NULL,
    VALOR                NUMERIC(18,2),
    QTDPARCELA           INTEGER,
    CONSTRAINT PK_TCEMT_DIVIDASALDO PRIMARY KEY (CODDIVIDA, DATAREF)
);

-- CODRE: código da receita de RECTAB, com os pontos ("1931.11.00.00").
CREATE TABLE TCEMT_INSCDIVTRIB (
    CODIGO               INTEGER NOT NULL,
    EMPRESA              INTEGER,
    DATAINSCRICAO        DATE,
    ANOREF               VARCHAR(4),
    CODRE                VARCHAR(16),
    TIPO                 VARCHAR(1),
    VALOR                NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_INSCDIVTRIB PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_INSCDIVNTRIB (
    CODIGO               INTEGER NOT NULL,
    EMPRESA              INTEGER,
    DATAINSCRICAO        DATE,
    ANOREF               VARCHAR(4),
    CODRE                VARCHAR(16),
    VALOR                NUMERIC(15,2),
    PROCESSOTCE          VARCHAR(14),
    DESCRICAO            VARCHAR(100),
    CODIF                INTEGER,
    CONSTRAINT PK_TCEMT_INSCDIVNTRIB PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_BXDIVTRIB (
    CODIGO               INTEGER NOT NULL,
    CODINSC              INTEGER,
    MODALIDADE           VARCHAR(2),
    DTBAIXA              DATE,
    VLRPRINCIPAL         NUMERIC(18,2),
    VLRENCARGOS          NUMERIC(18,2),
    LEI_NUMERO           INTEGER,
    ANOLEI               VARCHAR(4),
    MOTIVO               VARCHAR(120),
    CONSTRAINT PK_TCEMT_BXDIVTRIB PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_BXDIVNTRIB (
    CODIGO               INTEGER NOT NULL,
    CODINSC              INTEGER,
    MODALIDADE           VARCHAR(2),
    DTBAIXA              DATE,
    VLRPRINCIPAL         NUMERIC(18,2),
    VLRENCARGOS          NUMERIC(18,2),
    LEI_NUMERO           INTEGER,
    ANOLEI               VARCHAR(4),
    MOTIVO               VARCHAR(120),
    CONSTRAINT PK_TCEMT_BXDIVNTRIB PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_EXECDIVTRIB (
    CODIGO               INTEGER NOT NULL,
    CODINSC              INTEGER,
    CODIF                INTEGER,
    NUMPROTOC            VARCHAR(16),
    DATAEXEC             DATE,
    SITUACAO             VARCHAR(1),
    VALOREXEC            NUMERIC(18,2),
    CONSTRAINT PK_TCEMT_EXECDIVTRIB PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_EXECDIVNTRIB (
    CODIGO               INTEGER NOT NULL,
    CODINSC              INTEGER,
    NUMPROTOC            VARCHAR(16),
    DATAEXEC             DATE,
    SITUACAO             VARCHAR(1),
    VALOREXEC            NUMERIC(18,2),
    CONSTRAINT PK_TCEMT_EXECDIVNTRIB PRIMARY KEY (CODIGO)
);
