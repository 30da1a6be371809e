-- Cadastros manuais da execução do PPA, dos riscos fiscais da LDO, do decreto legislativo e da relação dos
-- tipos de baixa patrimonial com as modalidades do Tribunal. TCEMT_LDORISCO (16_lrf_ldo.sql),
-- TCEMT_DECRETO_LEGISLATIVO (11_leis_conselhos.sql), as tabelas do PPA (53_ppa_ldo.sql) e PT_CADBAI com
-- CODIGO_TCE_BAI (67_patrimonio.sql) já existem; a execução do PPA fica no arquivo PPAExecucao.XML da pasta
-- do banco. Falta só a descrição do tipo de baixa, que a tela de relação mostra.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PT_CADBAI' AND RDB$FIELD_NAME = 'DESCRICAO_BAI')) THEN
    EXECUTE STATEMENT 'ALTER TABLE PT_CADBAI ADD DESCRICAO_BAI VARCHAR(60)';
END^

SET TERM ; ^
