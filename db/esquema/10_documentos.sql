-- Documentos diversos enviados com as cargas e modelos de documentos do sistema contábil.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsDocDiv, CdsModelo), pela preparação da geração
-- (aplic/engine: limpeza de duplicados) e pelos geradores de documentos diversos e de licitações.

-- TIPO (tipo de carga) nasce com 30 posições; a abertura do programa o alarga para 50.
CREATE TABLE TCEMT_DOCDIVERSOS (
    CODIGO               INTEGER NOT NULL,
    DD_NUMERO            VARCHAR(16) NOT NULL,
    DD_EXERCICIO         VARCHAR(4) NOT NULL,
    DD_MESCOMPETENCIA    INTEGER NOT NULL,
    TDD_CODIGO           INTEGER,
    DD_NOMEARQPDF        VARCHAR(19),
    TIPO                 VARCHAR(30) NOT NULL,
    DATA_TEMP            DATE,
    LCPUBL_CODIGO        INTEGER,
    DDP_LOCALPUBLICACAO  VARCHAR(255),
    DDP_DATAPUBLICACAO   VARCHAR(10),
    DDP_NOMEARQPDF       VARCHAR(20),
    MES                  VARCHAR(2),
    DDP_TIPOPUBLICACAO   INTEGER,
    DDP_NUMDIARIO        VARCHAR(10),
    DDP_PAGINA           INTEGER,
    TIPO_PERIODO         CHAR(3),
    NRO_PERIODO          CHAR(1),
    CONSTRAINT PK_TCEMT_DOCDIVERSOS PRIMARY KEY (CODIGO)
);

-- Modelos de documentos (licitações e contratos); CODIGO_TCE é o tipo de documento do Tribunal.
CREATE TABLE MODELO_RTF (
    CODIGO               INTEGER NOT NULL,
    TITULO               VARCHAR(80),
    CABECALHO            VARCHAR(1),
    MODALIDADE           VARCHAR(4),
    PAR1                 VARCHAR(1),
    PAR2                 VARCHAR(1),
    PAR3                 VARCHAR(1),
    PAR4                 VARCHAR(1),
    PAR5                 VARCHAR(1),
    PAR6                 VARCHAR(1),
    PAR7                 VARCHAR(1),
    PAR8                 VARCHAR(1),
    PAR9                 VARCHAR(1),
    PAR10                VARCHAR(1),
    LISTAR               VARCHAR(1),
    CODIGO_TCE           INTEGER,
    SITUACAOTCE          VARCHAR(2),
    CONTROLE             VARCHAR(50),
    CONSTRAINT PK_MODELO_RTF PRIMARY KEY (CODIGO)
);
