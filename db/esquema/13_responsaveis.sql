-- Responsáveis das entidades: pessoas, remuneração, períodos de atividade, dívidas e bens declarados;
-- responsáveis de contratos.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsCadResp, CdsRem, CdsRespAtiv, CdsRespDiv, CdsRespBem,
-- CdsRespContrato, cds_responsavel), pelo cadastro de responsáveis e pelos geradores dos arquivos de
-- responsáveis.

-- A matrícula é a chave para a qual apontam os períodos de atividade.
CREATE TABLE TCEMT_RESP (
    PESS_MATRICULA       VARCHAR(10) NOT NULL,
    NOME                 VARCHAR(60),
    RG                   VARCHAR(20),
    CASADO               VARCHAR(3),
    CONJUGUE             VARCHAR(60),
    CPFCONJUGUE          VARCHAR(14),
    NOMEPAI              VARCHAR(60),
    NOMEMAE              VARCHAR(60),
    ENDERECO             VARCHAR(50),
    COMPLEMENTO          VARCHAR(20),
    BAIRRO               VARCHAR(30),
    CEP                  VARCHAR(9),
    FONE                 VARCHAR(20),
    CELULAR              VARCHAR(20),
    EMAIL                VARCHAR(70),
    CRC                  VARCHAR(16),
    CPF                  VARCHAR(20),
    TIPO                 VARCHAR(16),
    CONSTRAINT PK_TCEMT_RESP PRIMARY KEY (PESS_MATRICULA)
);

CREATE TABLE TCEMT_REMRESP (
    CODIGO               INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    LEI                  VARCHAR(10),
    DTLEI                DATE,
    EMPRESA              INTEGER,
    TIPO                 VARCHAR(2),
    DTVIG                DATE,
    VALOR                NUMERIC(18,2),
    CONSTRAINT PK_TCEMT_REMRESP PRIMARY KEY (CODIGO)
);

-- TIPO_ATIV: "1" início, "2" fim, "3" permanece; ORDENADOR "SIM"/"NÃO".
CREATE TABLE TCEMT_RESPATIV (
    CODIGO               INTEGER NOT NULL,
    PESS_MATRICULA       VARCHAR(10) NOT NULL,
    TIPO_RESP            VARCHAR(2) NOT NULL,
    TIPO_ATIV            VARCHAR(1) NOT NULL,
    DATA_REF             DATE NOT NULL,
    ORG_CODIGO           VARCHAR(2) NOT NULL,
    ORDENADOR            VARCHAR(3) NOT NULL,
    CONSTRAINT PK_TCEMT_RESPATIV PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_RESPDIV (
    CODIGO               INTEGER NOT NULL,
    CODATIV              INTEGER,
    DATASALDO            DATE,
    ORIGEM_DIVIDA        VARCHAR(256),
    VALOR                NUMERIC(18,2),
    CONSTRAINT PK_TCEMT_RESPDIV PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_RESPBEM (
    CODIGO               INTEGER NOT NULL,
    CODATIV              INTEGER,
    DATA_DECL            DATE,
    TIPO_BEM             INTEGER,
    COMPL_BEM            VARCHAR(256),
    REG_CARTORIO         VARCHAR(20),
    CARTORIO             VARCHAR(50),
    ENDERECO             VARCHAR(80),
    DTAQUISICAO          DATE,
    CODIF                INTEGER,
    VALOR                NUMERIC(18,2),
    CONSTRAINT PK_TCEMT_RESPBEM PRIMARY KEY (CODIGO)
);

-- Responsáveis (gestores e fiscais) dos contratos; CONTRATO no formato AAAA/NN de CONTRATOS.CODIGO.
CREATE TABLE CONTRATOS_RESPONSAVEL (
    CODIGO               INTEGER NOT NULL,
    CONTRATO             VARCHAR(7) NOT NULL,
    PESS_MATRICULA       VARCHAR(10),
    TIPO                 VARCHAR(2),
    DATAINICIO           DATE,
    DATAFIM              DATE,
    CONSTRAINT PK_CONTRATOS_RESPONSAVEL PRIMARY KEY (CODIGO)
);
