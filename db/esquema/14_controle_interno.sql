-- Sistema de controle interno: implantação, normas e plano de atuação.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsSci, CdsCiNormas, CdsCiPlano), pelos cadastros de
-- controle interno e pelos geradores dos arquivos de controle interno.

CREATE TABLE TCEMT_SCI (
    CODIGO               INTEGER NOT NULL,
    IMPLANTADO           VARCHAR(3),
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    ORGAO                VARCHAR(1),
    LEI                  VARCHAR(10),
    DTLEI                DATE,
    EMPRESA              INTEGER,
    CONSTRAINT PK_TCEMT_SCI PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_CINORMAS (
    CODIGO               INTEGER NOT NULL,
    SADM                 INTEGER,
    ASSUNTO              VARCHAR(255),
    DATA_CADASTRO        DATE,
    EMPRESA              INTEGER,
    CONSTRAINT PK_TCEMT_CINORMAS PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_CIPLANO (
    CODIGO               INTEGER NOT NULL,
    SADM                 INTEGER,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    PERC                 NUMERIC(15,2),
    EMPRESA              INTEGER NOT NULL,
    CONSTRAINT PK_TCEMT_CIPLANO PRIMARY KEY (CODIGO)
);
