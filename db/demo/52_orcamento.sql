-- Orçamento de 2017 da demonstração e suas alterações de janeiro: a LOA (lei 1/2017, 20% de créditos
-- suplementares), a ficha orçada da prefeitura (entidade 1), os créditos de janeiro
-- (decreto 012, suplementar, sob a lei 21/2016; decreto 015, especial, abrindo a ficha 50, sob a lei
-- 20/2017) e o cronograma de repasse do duodécimo à câmara. Assim LOA.XML, DOTACAO.XML,
-- ALTERACAO_LOA.XML, DECRETO.XML, AUTORIZACAO_ABERTURA_CREDITO.XML e LRF_CRONOGRAMA_DESEMBOLSO.XML da
-- carga mensal de janeiro e LOA.XML, LOA_UG_DETALHE.XML, DOTACAO.XML, AUTORIZACAO_ABERTURA_CREDITO.XML e
-- TRANSFERENCIA_FINANCEIRA_PRVST.XML das peças de planejamento saem não vazios e sem erros (DECRETO.XML
-- só com a advertência dos PDFs que ainda não estão na pasta da carga). UG_DESPESA.XML vem do fundo de
-- 96_unidade_gestora.sql. O orçamento da receita (RECORC) fica vazio: as fichas de
-- receita da demonstração não têm fonte de recurso, que a preparação da carga confere.
-- Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.

INSERT INTO PARAMORC (LEI, DTLEI, PERCE, LOCAL_PUBLICACAO)
VALUES ('1', '2017-01-05', 20.00, 'DIÁRIO OFICIAL DE CONTAS DO TCE-MT');

-- Leis das alterações orçamentárias (natureza 12): a de 2016 autoriza os créditos suplementares, a de
-- janeiro o crédito especial da ficha 50 (e vai também a LEI.XML de janeiro).
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO)
VALUES (1, 21, 2016, '3 - MUNICIPAL', '12', '2016-12-20', 'N', '2016-12-21',
        'DIÁRIO OFICIAL DE CONTAS DO TCE-MT', '2016-12-20');
INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA,
                       LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO)
VALUES (1, 20, 2017, '3 - MUNICIPAL', '12', '2017-01-24', 'N', '2017-01-24',
        'DIÁRIO OFICIAL DE CONTAS DO TCE-MT', '2017-01-24');

INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES ('012', '2017-01-20', '21', '2016-12-20');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES ('015', '2017-01-25', '20', '2017-01-24');

-- Os projetos e atividades das fichas vêm de 53_ppa_ldo.sql.

INSERT INTO FONRO (FONRO, DESCRICAO) VALUES ('100', 'RECURSOS ORDINÁRIOS');

-- A ficha orçada da prefeitura: administração geral, outros serviços de terceiros.
UPDATE DESORC SET FUNCAO = '04', SUBFUNCAO = '122', PROGRAMA = '0004', PROJATIV = '2001', CATEGORIA = '3',
                  GRUPO = '3', MODALIDADE = '90', ELEMENTO = '39', DESDOBRO = '00', DOTAC = 1000000.00
WHERE FICHA = 1;

-- Fichas suplementadas pelo decreto 012 e a ficha aberta pelo decreto 015.
UPDATE DESDIS SET PROGRAMA = '0004', PROJATIV = '2001', CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90',
                  ELEMENTO = '30', DESDOBRO = '00'
WHERE FICHA = 10;
UPDATE DESDIS SET PROGRAMA = '0004', PROJATIV = '2002', CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90',
                  ELEMENTO = '39', DESDOBRO = '00'
WHERE FICHA = 11;
UPDATE DESDIS SET FUNCAO = '10', SUBFUNCAO = '301', PROGRAMA = '0010', PROJATIV = '2010', CATEGORIA = '3',
                  GRUPO = '3', MODALIDADE = '90', ELEMENTO = '30', DESDOBRO = '00', CREDITO = 'ES',
                  FONINDUSO = '0', FONGRUPO = '1', FONCODIGO = '02', FONRO = '100'
WHERE FICHA = 50;
-- O crédito especial de janeiro vem do excesso de arrecadação.
UPDATE DESALD SET TIPO_RECURSO = '2' WHERE NLANC = 50;

-- Duodécimo da câmara: a prefeitura repassa, a câmara recebe.
INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (1, 'À REPASSAR', 1440000.00);
INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (2, 'À RECEBER', 1440000.00);
